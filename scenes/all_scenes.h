#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace quartet::scenes {

// One scene of the build: its index (0 is the menu), name and builder.
struct SceneEntry {
    int buildIndex;
    std::string name;
    engine::SceneBuilder builder;
};

// Every scene of the game, in build order.
std::vector<SceneEntry> allScenes();

}  // namespace quartet::scenes

namespace quartet {

// Registers every scene of the game with the engine.
void registerScenes(engine::Engine& engine);

}  // namespace quartet
