#pragma once

#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "engine/ui.h"

namespace quartet {

class GamePlay;
class Timer;

// Purely for the eye: a won round's time, written once the round is won,
// on the result card and in the clock's box (where the clock hides).
class ResultTime final : public engine::Behaviour {
public:
    engine::ComponentRef<GamePlay> gamePlay;
    engine::ComponentRef<Timer> timer;
    engine::ComponentRef<engine::TextLabel> cardText;  // "Time 00:27"
    engine::ComponentRef<engine::TextLabel> boxText;   // "00:27"

    void onFrame() override;
    // Follows the round's outcome, which only a frame with work changes.
    double secondsUntilDue() const override { return engine::kNothingDue; }
};

}  // namespace quartet
