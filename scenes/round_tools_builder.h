#pragma once

#include "engine/scene.h"

namespace quartet {
class ADS;
class AudioManager;
class GamePlay;
class Timer;
}  // namespace quartet

namespace quartet::scenes {

// The round's tools on the game scene's canvas (built after the HUD): Undo
// and Hint beside the corner buttons, the move and hint counts beside the
// clock, Restart on the pause panel, the result's row (its moves line,
// Restart, Play again and Home) under the board, and the hint's marks on the
// board. The RoundTools behaviour is made last, so its frame step follows
// GamePlay's.
void buildRoundTools(engine::Scene& scene, GamePlay& gamePlay, Timer& timer, AudioManager& audio, ADS& ads);

}  // namespace quartet::scenes
