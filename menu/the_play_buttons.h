#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "engine/sequence.h"
#include "engine/ui.h"
#include "game/game_type.h"

namespace quartet {

class AudioManager;

// The menu's play panel: starts its game scene and decides the round's time
// limit, either the thirty-second one or by the time roulette.
class ThePlayButtons : public engine::Behaviour {
public:
    // The fields tools may read (see engine/field_sink.h).
    void inspect(engine::FieldSink& out) const override;
    engine::ComponentRef<AudioManager> audioManager;  // plays the roulette's tick
    engine::ComponentRef<engine::TextLabel> Time;     // caption flipped by the roulette
    std::int32_t random = 0;                          // the roulette's draw, 1..5
    engine::ComponentRef<engine::Button> Play;
    engine::ComponentRef<engine::Button> PlayPro;  // may be empty
    engine::ComponentRef<engine::Button> Daily;    // may be empty
    float wait = 0.2f;                             // seconds each caption stays up
    std::int32_t scene = 1;                        // build index of this panel's game scene
    GameType mode = GameType::Normal;              // the mode of that scene
    // The carousel's arrows; either may be empty.
    std::vector<engine::ComponentRef<engine::Button>> SelectGameButtons =
        std::vector<engine::ComponentRef<engine::Button>>(2);
    engine::ComponentRef<engine::Button> Settings;    // may be empty
    engine::ComponentRef<engine::Button> Statistics;  // may be empty

    // With is30s the thirty-second round starts at once; otherwise the
    // roulette rolls and the buttons that could interrupt it are switched off.
    void PlayButton(bool is30s);
    // Today's board of this mode at once, at the daily limit: no roulette,
    // no rewarded round. Nothing when the clock shows no date a board covers.
    void DailyButton();
    // The roulette as a timed sequence of this panel.
    engine::Sequence SelectTime();
    // PlayButton(true) as a callback (what a finished rewarded video runs),
    // holding the panel weakly: once it has gone with its scene, nothing starts.
    std::function<void()> thirtySecondRound();
};

}  // namespace quartet
