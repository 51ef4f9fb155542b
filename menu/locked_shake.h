#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/ui.h"

namespace quartet {

// The locked mode's answer to a press on its switched-off Play (which, being
// switched off, does nothing itself): a short shake from side to side and
// the unlock hint lit up for a moment. Sits on the Play button's object; a
// press on the button while it works is left to the button alone.
class LockedShake : public engine::Behaviour {
public:
    static constexpr float kShakeSeconds = 0.32f;
    static constexpr float kAmplitude = 18.0f;  // canvas units
    static constexpr float kSwings = 3.0f;
    static constexpr float kHintSeconds = 1.6f;

    engine::ComponentRef<engine::Button> button;
    engine::ComponentRef<engine::TextLabel> hint;
    engine::ObjectRef lock;  // the lock drawn on the button, shaken with it
    engine::Color hintColor;  // at rest
    engine::Color hintLit;    // just after a press
    // Less motion asked for: the hint lights up, the button stays put.
    bool still = false;

    void onStart() override;
    void onPointerPress() override;
    void onFrame() override;
    double secondsUntilDue() const override;

    bool shaking() const { return age_ < kShakeSeconds; }
    bool hintLitNow() const { return age_ < kHintSeconds; }
    // How far the button stands off its place `age` seconds into a shake.
    static float offsetAt(float age);

private:
    float age_ = kHintSeconds;
    float restX_ = 0.0f;
    float lockRestX_ = 0.0f;
};

}  // namespace quartet
