/*
 * Keeps objects in a parent-child tree, with their components, and works out world position and
 * scale from the local values along the parents. Changes of place or activity are passed down to
 * the children. Each object shares a handle with the ObjectRefs made from it, which is how they
 * learn of its end.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "engine/visuals.h"

namespace engine {

ObjectRef::ObjectRef(GameObject* object) {
    if (object && !object->isDestroyed()) handle_ = object->handle_;
}

GameObject::GameObject(Scene& scene, std::string name, bool isTemplate)
    : scene_(&scene),
      name_(std::move(name)),
      isTemplate_(isTemplate),
      handle_(std::make_shared<ObjectHandle>(ObjectHandle{this})) {}

// The handle outlives the object while an ObjectRef holds it, and then shows null instead of a
// dangling pointer.
GameObject::~GameObject() { handle_->object = nullptr; }

Vec3 GameObject::positionUnderParent() const {
    const Vec3 origin = parent_->position();
    const Vec3 scale = parent_->worldScale();
    return {origin.x + scale.x * localPosition_.x, origin.y + scale.y * localPosition_.y,
            origin.z + scale.z * localPosition_.z};
}

void GameObject::setPosition(Vec3 world) {
    if (!parent_) {
        setLocalPosition(world);
        return;
    }
    const Vec3 origin = parent_->position();
    const Vec3 scale = parent_->worldScale();
    // Undoes positionUnderParent: with the parent at 10 and scale 2, world 16 becomes local 3. A
    // scale of 0 cannot be undone and gives 0.
    auto local = [](float w, float o, float s) { return s != 0.0f ? (w - o) / s : 0.0f; };
    setLocalPosition({local(world.x, origin.x, scale.x), local(world.y, origin.y, scale.y),
                      local(world.z, origin.z, scale.z)});
}

void GameObject::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    activityChanged();
}

void GameObject::activityChanged() {
    const bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
    // An unchanged result ends the walk, since nothing below can differ either: switching on a
    // child of an inactive parent stops here.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (GameObject* child : children_) child->activityChanged();
}

void GameObject::childrenMoved() {
    for (GameObject* child : children_) child->transformChanged();
}

Vec3 GameObject::scaleUnderParent() const {
    Vec3 scale = localScale_;
    for (const GameObject* at = parent_; at; at = at->parent_) {
        scale.x *= at->localScale_.x;
        scale.y *= at->localScale_.y;
        scale.z *= at->localScale_.z;
    }
    return scale;
}

// Local values are kept, so the object may jump in the world. The new parent must not be this
// object or one below it, or walks up the parents would never end.
void GameObject::setParent(GameObject* parent) {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    transformChanged();
    activityChanged();
}

std::vector<Component*> GameObject::components() const {
    std::vector<Component*> all;
    all.reserve(components_.size());
    for (const auto& slot : components_) all.push_back(slot.component.get());
    return all;
}

namespace {
template <class T>
void keepFirst(T*& kept, Component& component) {
    // The first component of a kind stays the cached one; later ones do not replace it.
    if (!kept) kept = dynamic_cast<T*>(&component);
}
}  // namespace

void GameObject::attach(std::unique_ptr<Component> component, Cloner clone) {
    component->owner_ = this;
    Component& added = *component;
    if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) behaviours_.push_back(behaviour);
    keepFirst(canvasItem_, *component);
    keepFirst(shapeVisual_, *component);
    keepFirst(image_, *component);
    keepFirst(textLabel_, *component);
    const std::type_info& type = typeid(added);
    components_.push_back(Slot{std::move(component), clone, &type});
    // Told last, when the lists and cached pointers already include the component.
    scene_->componentAttached(*this, added);
}

}  // namespace engine
