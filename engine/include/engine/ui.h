#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/color_tags.h"
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

enum class TextAlign { Left, Centre, Right };

// A text label. Its text may carry colour tags (see parseColorTags).
class TextLabel : public Component {
public:
    TextLabel() = default;
    explicit TextLabel(std::string text, float fontSize = 64.0f) : text(std::move(text)), fontSize(fontSize) {}

    std::string text;
    float fontSize = 64.0f;  // canvas units
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlign align = TextAlign::Centre;

    std::vector<TextRun> runs() const { return parseColorTags(text); }
};

// A flat image: a tinted rounded rectangle filled from the left up to
// `fillAmount` (0..1).
class Image : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float fillAmount = 1.0f;
    float cornerRadius = 0.0f;
};

// A button. A tap (press and release over the button) runs the bound
// operations in order, only while the button is switched on. Final: drawing
// looks it up on every canvas object every frame, by its exact type.
class Button final : public Behaviour {
public:
    bool interactable = true;
    std::vector<std::function<void()>> onClick;

    void bind(std::function<void()> operation) { onClick.push_back(std::move(operation)); }
    // What a tap does.
    void tap();
    void inspect(FieldSink& out) const override;

    void onPointerPress() override;
    void onPointerRelease() override;
    void onPointerEnter() override { hovered_ = true; }
    void onPointerLeave() override { hovered_ = false; }

    // What the player sees: the engine draws a button's own image lighter
    // while hovered, darker while held down on it, and greyed while it is
    // switched off (interactable false).
    enum class Look { Normal, Hovered, Pressed, Disabled };
    Look look() const;

private:
    bool pressed_ = false;
    bool hovered_ = false;
};

// The colour an image or text of a button is drawn in for its look.
Color buttonLookColor(Color base, Button::Look look, bool text);

}  // namespace engine
