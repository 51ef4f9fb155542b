#pragma once

#include "engine/scene.h"

namespace quartet::scenes {

// Build index of the menu.
inline constexpr int kMenuSceneIndex = 0;

// Fills a fresh scene with the menu: the carousel of the four modes with
// their play panels, the colour-mode unlock display, the sound toggle, the
// settings and info pop-ups, links, sharing, exit, the connectivity notice,
// the thirty-second entries and the fitted camera.
void buildMenuScene(engine::Scene& scene);

}  // namespace quartet::scenes
