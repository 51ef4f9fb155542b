#pragma once

#include <memory>

namespace engine {

class GameObject;

// The one cell every reference to an object shares: it points at the object
// until destruction is asked for, then at nothing. Reading a reference is a
// plain load, with no reference counting on the hot path.
struct ObjectHandle {
    GameObject* object = nullptr;
};

// A weak handle on a scene object. It reads as empty once the object has been
// destroyed (from the moment destruction is asked for, not only once the
// memory is gone), so optional scene references can always be tested.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(GameObject* object);
    ObjectRef(GameObject& object) : ObjectRef(&object) {}

    GameObject* get() const { return handle_ ? handle_->object : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    GameObject* operator->() const { return get(); }
    GameObject& operator*() const { return *get(); }

    // Same live object, or both empty.
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.get() == b.get(); }
    friend bool operator==(const ObjectRef& a, const GameObject* b) { return a.get() == b; }

    void reset() { handle_.reset(); }

private:
    std::shared_ptr<const ObjectHandle> handle_;
};

// A weak handle on a component: empty once its object is destroyed.
template <class T>
class ComponentRef {
public:
    ComponentRef() = default;
    ComponentRef(std::nullptr_t) {}
    ComponentRef(T* component);  // defined in game_object.h
    ComponentRef(T& component) : ComponentRef(&component) {}

    T* get() const { return object_ ? component_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    GameObject* object() const { return object_.get(); }

private:
    ObjectRef object_;
    T* component_ = nullptr;
};

}  // namespace engine
