/*
 * Turns pointer presses and releases into taps, and button state into a tint. A press only sets
 * pressed_; the tap waits for the release, which must find this object still hovered and active.
 * look() ranks the states, Disabled first, and buttonLookColor() shades a base colour to match.
 */
#include "engine/ui.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/field_sink.h"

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

Button::Look Button::look() const {
    if (!interactable) return Look::Disabled;
    // A held press that has left the button shows Normal, matching a release there, which would
    // not tap.
    if (pressed_ && hovered_) return Look::Pressed;
    if (hovered_) return Look::Hovered;
    return Look::Normal;
}

Color buttonLookColor(Color base, Button::Look look, bool text) {
    // Keeps the base's alpha; the target's is ignored.
    const auto toward = [&base](Color to, float share) {
        return Color{base.r + (to.r - base.r) * share, base.g + (to.g - base.g) * share,
                     base.b + (to.b - base.b) * share, base.a};
    };
    switch (look) {
        case Button::Look::Normal: return base;
        case Button::Look::Hovered: return text ? base : toward({1.0f, 1.0f, 1.0f, 1.0f}, 0.08f);
        case Button::Look::Pressed: return text ? toward({0.0f, 0.0f, 0.0f, 1.0f}, 0.12f) : toward({0.0f, 0.0f, 0.0f, 1.0f}, 0.28f);
        case Button::Look::Disabled: {
            // Greyed: most of the colour gone, and the text quieter still.
            const float grey = (base.r + base.g + base.b) / 3.0f;
            // Base (1, 0.4, 0.1) has grey 0.5, so red goes from 1 to 0.625, then to 0.4375 after
            // the 0.7 darkening.
            Color c = toward({grey, grey, grey, base.a}, 0.75f);
            c = Color{c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, c.a * (text ? 0.55f : 0.8f)};
            return c;
        }
    }
    return base;
}

void Button::onPointerRelease() {
    // Saved and cleared before tap(), whose operations may destroy this button.
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && engine().hoveredObject() == &gameObject() && gameObject().activeInHierarchy()) tap();
}

}  // namespace engine
