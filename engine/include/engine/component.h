#pragma once

namespace engine {

class GameObject;

// Anything attached to a scene object. Components are owned by their object
// and die with it. They are copied when their object is spawned from a
// template, so a component type must be copy-constructible.
class Component {
public:
    Component() = default;
    Component(const Component&) : owner_(nullptr) {}
    Component& operator=(const Component&) { return *this; }
    virtual ~Component() = default;

    GameObject& gameObject() const { return *owner_; }

private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
};

}  // namespace engine
