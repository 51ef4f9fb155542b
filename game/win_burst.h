#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object_ref.h"

namespace quartet {

class GamePlay;

// Purely for the eye: as a round is won, a ring of pieces in the four ball
// colours bursts out from the result's title and fades, in under a second;
// then the pieces hide and nothing of it is drawn or due again. Asked for
// less motion, the ring fades where it stands.
class WinBurst final : public engine::Behaviour {
public:
    static constexpr float kSeconds = 0.8f;
    static constexpr float kReach = 430.0f;  // canvas units the pieces fly out

    engine::ComponentRef<GamePlay> gamePlay;
    std::vector<engine::ObjectRef> pieces;  // canvas images, hidden until the win
    engine::Vec2 origin{};                  // canvas units
    bool reducedMotion = false;  // set at the start from the player's setting

    void onStart() override;
    void onFrame() override;
    double secondsUntilDue() const override;

    bool running() const { return since_ >= 0.0f && !finished_; }
    bool finished() const { return finished_; }

private:
    float since_ = -1.0f;
    bool finished_ = false;
};

}  // namespace quartet
