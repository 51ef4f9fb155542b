#pragma once

#include "engine/scene.h"

namespace quartet {
class AudioManager;
class GamePlay;
class Timer;
}  // namespace quartet

namespace quartet::scenes {

// The game scene's UI canvas: clock, limit caption, best time, the round's
// messages (all hidden at first), and the pause and continue buttons bound
// to the timer. Fills the UI fields of GamePlay and Timer.
void buildHud(engine::Scene& scene, GamePlay& gamePlay, Timer& timer, AudioManager& audio);

}  // namespace quartet::scenes
