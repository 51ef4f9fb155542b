#pragma once

#include "engine/scene.h"

namespace quartet::scenes {

// The main camera every scene looks through, fitted to the portrait picture
// with bars in the letterbox colour.
void buildMainCamera(engine::Scene& scene);

}  // namespace quartet::scenes
