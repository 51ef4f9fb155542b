#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/ui.h"

namespace quartet {

// The colour mode's unlock display: progress as a percentage and a filling
// image, and the guarded play button kept locked until the stored flag says
// "yes". Once unlocked it frees the button and hides itself.
class UnlockColor : public engine::Behaviour {
public:
    // The fields tools may read (see engine/field_sink.h).
    void inspect(engine::FieldSink& out) const override;
    engine::Color lockColor{0.45f, 0.45f, 0.45f, 1.0f};
    engine::Color unlockColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::ComponentRef<engine::Image> Time;  // the locked mode's time image
    engine::ObjectRef PlayButton;              // carries an Image and a Button
    engine::ComponentRef<engine::Image> Colors;  // progress as a fill
    engine::ComponentRef<engine::TextLabel> procentText;
    float Procents = 0.0f;  // progress times 100, as last shown

    void onFrame() override;
    // Follows what input and the other behaviours change: nothing of its own falls due.
    double secondsUntilDue() const override { return engine::kNothingDue; }

    // A float in its default text form: up to seven significant digits, no
    // trailing zeros ("25", "33.33333", "1E-05").
    static std::string defaultText(float value);
};

}  // namespace quartet
