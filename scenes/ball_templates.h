#pragma once

#include "engine/scene.h"
#include "scenes/mode_content.h"

namespace quartet {
class GamePlay;
}

namespace quartet::scenes {

// The sixteen ball templates (kept out of play; GamePlay spawns the balls
// from them before the first frame). Fills GamePlay's InstBalls.
void buildBallTemplates(engine::Scene& scene, const ModeContent& content, GamePlay& gamePlay);

}  // namespace quartet::scenes
