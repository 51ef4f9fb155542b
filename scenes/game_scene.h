#pragma once

#include "engine/scene.h"
#include "game/game_type.h"

namespace quartet::scenes {

// Fills a fresh scene with the game scene of one mode: camera, controller,
// drag state, countdown, sound, ad pacing, board, ball templates and UI,
// every reference wired as a scene editor would.
void buildGameScene(engine::Scene& scene, GameType type);

}  // namespace quartet::scenes
