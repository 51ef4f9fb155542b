#pragma once

#include "engine/game_object.h"
#include "engine/object_ref.h"
#include "engine/ui.h"

namespace quartet {

// Shows or hides an optional scene reference; an empty one is skipped.
inline void setShown(const engine::ObjectRef& object, bool shown) {
    if (object) object->setActive(shown);
}

// Shows or hides the scene object of a text label.
inline void setShown(const engine::ComponentRef<engine::TextLabel>& label, bool shown) {
    if (engine::GameObject* object = label.object()) object->setActive(shown);
}

}  // namespace quartet
