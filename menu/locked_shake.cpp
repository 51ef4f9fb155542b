/*
 * One age drives both effects: a press sets it to zero, and onFrame adds the frame's time and
 * places the button and its lock, until the hint's time is up. It begins at the hint's full
 * length, so nothing plays before the first press.
 */
#include "menu/locked_shake.h"

#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace quartet {

float LockedShake::offsetAt(float age) {
    if (age < 0.0f || age >= kShakeSeconds) return 0.0f;
    // At age 0.08, t is 0.25: the strength is 18 * 0.75 = 13.5 and the sine of 1.5 pi is -1,
    // giving -13.5.
    const float t = age / kShakeSeconds;
    // Whole swings, dying away, so it ends where it started.
    return kAmplitude * (1.0f - t) * std::sin(2.0f * std::numbers::pi_v<float> * kSwings * t);
}

void LockedShake::onStart() {
    // Offsets are added to these fixed places, so a press during a shake cannot make the button
    // drift.
    restX_ = gameObject().localPosition().x;
    if (lock) lockRestX_ = lock->localPosition().x;
}

void LockedShake::onPointerPress() {
    if (!button || button->interactable) return;
    age_ = 0.0f;
    if (hint) hint->color = hintLit;
}

double LockedShake::secondsUntilDue() const {
    if (shaking() && !still) return 0.0;
    return hintLitNow() ? static_cast<double>(kHintSeconds - age_) : engine::kNothingDue;
}

void LockedShake::onFrame() {
    if (!hintLitNow()) return;
    age_ += engine().deltaTime();
    const float offset = still ? 0.0f : offsetAt(age_);
    const engine::Vec3 at = gameObject().localPosition();
    gameObject().setLocalPosition({restX_ + offset, at.y, at.z});
    if (engine::GameObject* drawn = lock.get()) {
        const engine::Vec3 lockAt = drawn->localPosition();
        drawn->setLocalPosition({lockRestX_ + offset, lockAt.y, lockAt.z});
    }
    // Reached once per press, on the frame that carries the age past the hint's time; later frames
    // return at the top.
    if (!hintLitNow() && hint) hint->color = hintColor;
}

}  // namespace quartet
