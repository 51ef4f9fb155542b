#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace engine {

class Behaviour;
class CanvasItem;
class Image;
class Scene;
class ShapeVisual;
class TextLabel;

// A scene object: name, label, active flag, transform, parent/children and
// attached components. Objects are made and owned by their Scene
// (Scene::create); game code keeps ObjectRef / ComponentRef handles to them.
//
// Transform: local position and scale are relative to the parent; the world
// position is parent position + parent scale * local position, the world
// scale the product of the scales. There is no rotation.
class GameObject : public std::enable_shared_from_this<GameObject> {
public:
    GameObject(Scene& scene, std::string name, bool isTemplate);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // Free text used by game rules to tell kinds of objects apart.
    const std::string& label() const { return label_; }
    void setLabel(std::string label) { label_ = std::move(label); }
    // Drawing layer, 0..31, tested against a camera's layer mask.
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return active_; }
    // Active itself and every ancestor active: only such objects run their
    // per-frame steps, take the pointer, overlap and are drawn. Kept up to
    // date as objects are shown, hidden and re-parented, as the engine asks
    // it of most objects several times a frame.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Most objects sit at the root, where world and local values are the
    // same: those are answered here without walking the parent chain.
    Vec3 position() const { return parent_ ? positionUnderParent() : localPosition_; }
    void setPosition(Vec3 world);
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 local) {
        localPosition_ = local;
        transformChanged();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 scale) {
        localScale_ = scale;
        transformChanged();
    }
    Vec3 worldScale() const { return parent_ ? scaleUnderParent() : localScale_; }
    // Goes up whenever the world position or scale may have changed: a
    // setter called on this object or on any ancestor, or a new parent.
    // What is worked out from the transform (an area's placement) stays good
    // while this stays the same. Never 0.
    std::uint64_t transformVersion() const { return transformVersion_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents keeping the local position as it is.
    void setParent(GameObject* parent);

    Scene& scene() const { return *scene_; }
    bool isTemplate() const { return isTemplate_; }
    // True from the moment Scene::destroy was asked for this object.
    bool isDestroyed() const { return destroyed_; }
    ObjectRef ref() { return ObjectRef(this); }

    // Attaches a new component. A behaviour added to a running scene has its
    // creation step run at once and its before-first-frame step queued.
    template <class T, class... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(std::is_copy_constructible_v<T>, "components are copied on spawn");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        attach(std::move(component), [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        });
        return result;
    }

    // First component of type T on this object, or null. The kinds that
    // drawing reads of every object every frame are kept from attach time
    // (components are never removed, so the first found stays the first).
    template <class T>
    T* get() const {
        if constexpr (std::is_same_v<T, CanvasItem>) {
            return canvasItem_;
        } else if constexpr (std::is_same_v<T, ShapeVisual>) {
            return shapeVisual_;
        } else if constexpr (std::is_same_v<T, Image>) {
            return image_;
        } else if constexpr (std::is_same_v<T, TextLabel>) {
            return textLabel_;
        } else if constexpr (std::is_final_v<T>) {
            // Nothing derives from T, so "is a T" is "is exactly a T": a
            // type comparison instead of a cast, for lookups made every step.
            for (const auto& slot : components_)
                if (*slot.type == typeid(T)) return static_cast<T*>(slot.component.get());
            return nullptr;
        } else {
            for (const auto& slot : components_)
                if (auto* found = dynamic_cast<T*>(slot.component.get())) return found;
            return nullptr;
        }
    }

    // First T on this object or, depth first, on its descendants (active or not).
    template <class T>
    T* findInChildren() const {
        if (T* here = get<T>()) return here;
        for (GameObject* child : children_)
            if (T* below = child->findInChildren<T>()) return below;
        return nullptr;
    }

    std::vector<Component*> components() const;
    // The attached behaviours in attach order, found once at attach time:
    // hooks are dispatched every physics step and must not cast each time.
    // Hooks may attach more, so walk it by index up to the size it had.
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

private:
    friend class Scene;
    friend class ObjectRef;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    struct Slot {
        std::unique_ptr<Component> component;
        Cloner clone;
        const std::type_info* type;  // the component's own (most derived) type
    };

    void attach(std::unique_ptr<Component> component, Cloner clone);
    // Moves the transform version on, here and in every descendant.
    void transformChanged() {
        ++transformVersion_;
        if (!children_.empty()) childrenMoved();
    }
    void childrenMoved();
    // Works activeInHierarchy out again, here and (if it changed) below.
    void activityChanged();
    Vec3 positionUnderParent() const;
    Vec3 scaleUnderParent() const;

    Scene* scene_;
    std::string name_;
    std::string label_;
    int layer_ = 0;
    bool active_ = true;
    bool activeInHierarchy_ = true;
    bool isTemplate_;
    bool destroyed_ = false;
    // Shared with every ObjectRef; emptied when destruction is asked for.
    std::shared_ptr<ObjectHandle> handle_;
    Vec3 localPosition_{};
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    std::uint64_t transformVersion_ = 1;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<Slot> components_;
    std::vector<Behaviour*> behaviours_;
    CanvasItem* canvasItem_ = nullptr;
    ShapeVisual* shapeVisual_ = nullptr;
    Image* image_ = nullptr;
    TextLabel* textLabel_ = nullptr;
};

template <class T>
ComponentRef<T>::ComponentRef(T* component)
    : object_(component ? &component->gameObject() : nullptr), component_(component) {}

}  // namespace engine
