#pragma once

#include "engine/behaviour.h"
#include "engine/object_ref.h"

namespace quartet {

class GamePlay;

// On every ball, purely for the eye: the ball looks picked up (its drawing
// lifted, see engine::ShapeVisual::lift) while the pointer holds it.
class HeldLook final : public engine::Behaviour {
public:
    void onFrame() override;
    // Due while the look differs from the held flag.
    double secondsUntilDue() const override;
};

// One per game scene, purely for the eye: when the round is won, the
// sixteen balls hop one after another, left to right, and settle. Nothing of
// the round waits for it.
class WinCelebration final : public engine::Behaviour {
public:
    static constexpr float kHopSeconds = 0.42f;   // one ball's hop
    static constexpr float kWaveSeconds = 0.6f;   // from the leftmost ball's start to the rightmost's
    static constexpr float kHopHeight = 46.0f;    // world units

    engine::ComponentRef<GamePlay> gamePlay;
    // Asked for less motion, the balls stay where they are; set at the start.
    bool reducedMotion = false;

    void onStart() override;
    void onFrame() override;
    // Due from the win until the last ball has landed.
    double secondsUntilDue() const override;
    // Seconds since the win was first seen (negative before it).
    float sinceWin() const { return sinceWin_; }

private:
    float sinceWin_ = -1.0f;
    bool finished_ = false;
};

}  // namespace quartet
