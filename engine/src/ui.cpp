#include "engine/ui.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/inspection.h"

namespace engine {

void Button::tap() {
    if (!interactable) return;
    // Copy: a bound operation may rebind or destroy this button.
    const auto operations = onClick;
    for (const auto& operation : operations)
        if (operation) operation();
}

void Button::inspect(FieldSink& out) const { out.boolean("interactable", interactable); }

void Button::onPointerPress() { pressed_ = true; }

void Button::onPointerRelease() {
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && engine().hoveredObject() == &gameObject() && gameObject().activeInHierarchy()) tap();
}

}  // namespace engine
