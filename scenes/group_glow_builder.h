#pragma once

#include "engine/scene.h"

namespace quartet {
class AudioManager;
class GamePlay;
}  // namespace quartet

namespace quartet::scenes {

// A glow under each group's four tiles, shown by GroupGlow while the group
// meets its rule. After buildBoard: it reads where the cells stand.
void buildGroupGlows(engine::Scene& scene, GamePlay& gamePlay, AudioManager& audio);

}  // namespace quartet::scenes
