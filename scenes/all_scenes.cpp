#include "scenes/all_scenes.h"

#include "scenes/game_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/mode_content.h"

namespace quartet::scenes {
namespace {

SceneEntry gameScene(GameType type) {
    return {gameSceneIndex(type), gameSceneName(type), [type](engine::Scene& scene) { buildGameScene(scene, type); }};
}

}  // namespace

std::vector<SceneEntry> allScenes() {
    return {
        {kMenuSceneIndex, "Menu", [](engine::Scene& scene) { buildMenuScene(scene); }},
        gameScene(GameType::Normal),   // 1
        gameScene(GameType::Colors),   // 2
        gameScene(GameType::Colors2),  // 3
        gameScene(GameType::Math),     // 4
    };
}

}  // namespace quartet::scenes

namespace quartet {

void registerScenes(engine::Engine& engine) {
    for (scenes::SceneEntry& entry : scenes::allScenes())
        engine.registerScene(entry.buildIndex, std::move(entry.name), std::move(entry.builder));
}

}  // namespace quartet
