#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/ui.h"

namespace quartet {

class Timer;

// Purely for the eye: over the last ten seconds of a running clock its
// figures turn the warning colour, and its box swells briefly at every
// whole second, as the warning beep sounds. Asked for less motion, the
// colour alone. Nothing of the clock's own timing reads this.
class ClockWarning final : public engine::Behaviour {
public:
    static constexpr float kWarningSeconds = 10.0f;
    static constexpr float kPulseSeconds = 0.28f;  // of each second, from its start
    static constexpr float kPulseGrowth = 0.08f;   // the box's extra size at the pulse's height

    engine::ComponentRef<Timer> timer;
    engine::ComponentRef<engine::TextLabel> figures;  // the clock's label
    engine::ObjectRef box;                            // the clock's box, scaled by the pulse
    engine::Color calm{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color warning{1.0f, 0.5f, 0.4f, 1.0f};
    bool reducedMotion = false;  // set at the start from the player's setting

    // Reads the player's motion setting (services/motion_setting.h).
    void onStart() override;
    void onFrame() override;
    // Due every frame while a pulse swells or settles; otherwise the clock's
    // own whole seconds bring the frames that change anything here.
    double secondsUntilDue() const override;

    // The box's scale for `left` seconds remaining (1 outside the pulses).
    float pulseScale(float left) const;

private:
    bool warned(float left) const;
};

}  // namespace quartet
