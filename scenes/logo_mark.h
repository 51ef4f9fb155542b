#pragma once

#include "engine/math.h"
#include "engine/scene.h"

namespace quartet::scenes {

// The game's mark, as on its icon: a dark rounded square holding the board's
// sixteen cells, each group's four balls of one colour. Drawn from shapes
// on the canvas, `size` units square, centred at `at` under `parent`.
engine::GameObject& logoMark(engine::Scene& scene, engine::GameObject* parent, engine::Vec2 at, float size,
                             int drawOrder);

}  // namespace quartet::scenes
