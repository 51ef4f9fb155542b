/*
 * Colours the clock's figures and scales its box from the seconds left, worked out afresh on each
 * frame from the timer. The same pulseScale decides what onFrame draws and whether secondsUntilDue
 * asks for another frame, so the two cannot disagree about a running pulse.
 */
#include "game/clock_warning.h"

#include <cmath>
#include <numbers>

#include "engine/game_object.h"
#include "game/timer.h"
#include "services/motion_setting.h"

namespace quartet {

bool ClockWarning::warned(float left) const {
    return timer && timer->usingTimer && left >= 0.0f && left < kWarningSeconds;
}

float ClockWarning::pulseScale(float left) const {
    if (reducedMotion || !warned(left)) return 1.0f;
    // The beep of a second sounds as the clock falls below it; the pulse starts with it.
    const float since = std::ceil(left) - left;
    if (since >= kPulseSeconds) return 1.0f;
    // Half a sine wave, from rest to rest. With 8.86 seconds left, since is 0.14, half of the
    // pulse, and the scale peaks at 1.08.
    return 1.0f + kPulseGrowth * std::sin(std::numbers::pi_v<float> * since / kPulseSeconds);
}

void ClockWarning::onStart() { reducedMotion = motionReduced(engine()); }

void ClockWarning::onFrame() {
    if (!timer) return;
    const float left = timer->timeStamp() - timer->timespend;
    const engine::Color colour = warned(left) ? warning : calm;
    if (figures) {
        engine::Color& now = figures->color;
        if (now.r != colour.r || now.g != colour.g || now.b != colour.b || now.a != colour.a) now = colour;
    }
    if (box) {
        const float s = pulseScale(left);
        if (box->localScale().x != s) box->setLocalScale({s, s, 1.0f});
    }
}

double ClockWarning::secondsUntilDue() const {
    if (!timer || reducedMotion) return engine::kNothingDue;
    const float left = timer->timeStamp() - timer->timespend;
    // In the middle of a pulse the next frame is wanted at once, as the scale changes
    // continuously.
    if (pulseScale(left) != 1.0f) return 0.0;
    if (box && box->localScale().x != 1.0f) return 0.0;  // set back to rest
    return engine::kNothingDue;
}

}  // namespace quartet
