/*
 * Builds the list of scenes, the menu first and then one per entry of kGameModes, and hands it to
 * the engine. Each entry carries a builder that is only called later, so listing the scenes does
 * not build them.
 */
#include "scenes/all_scenes.h"

#include "game/game_modes.h"

#include "scenes/game_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/mode_content.h"

namespace quartet::scenes {
namespace {

SceneEntry gameScene(GameType type) {
    // The type is captured by value because the builder outlives this call.
    return {gameSceneIndex(type), gameSceneName(type), [type](engine::Scene& scene) { buildGameScene(scene, type); }};
}

}  // namespace

std::vector<SceneEntry> allScenes() {
    std::vector<SceneEntry> scenes = {{kMenuSceneIndex, "Menu", [](engine::Scene& scene) { buildMenuScene(scene); }}};
    for (const GameMode& mode : kGameModes) scenes.push_back(gameScene(mode.id));
    return scenes;
}

}  // namespace quartet::scenes

namespace quartet {

void registerScenes(engine::Engine& engine) {
    // The loop owns this temporary list, so its names and builders can be moved out.
    for (scenes::SceneEntry& entry : scenes::allScenes())
        engine.registerScene(entry.buildIndex, std::move(entry.name), std::move(entry.builder));
}

}  // namespace quartet
