#pragma once

#include "engine/behaviour.h"
#include "engine/object_ref.h"

namespace quartet {

class GamePlay;

// Earns the colour mode: every round won in another mode adds a quarter to
// the stored unlock progress, so four wins unlock it. Sits in the game
// scenes and watches the round's win flag; counts at most once per round.
class UnlockProgress : public engine::Behaviour {
public:
    // The fields tools may read (see engine/field_sink.h).
    void inspect(engine::FieldSink& out) const override;
    static constexpr float kPerWin = 0.25f;

    engine::ComponentRef<GamePlay> gamePlay;

    void onFrame() override;
    // Due once, in the frame after the round is won.
    double secondsUntilDue() const override;
    bool counted() const { return counted_; }

private:
    bool counted_ = false;
};

}  // namespace quartet
