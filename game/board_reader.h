#pragma once

#include <optional>
#include <vector>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/move_planner.h"

namespace quartet {

// The board of a running game scene as a plain value for the planner, read
// from the game's own state (its cells, their slot areas and colours, the
// spawned balls and where they stand), with the scene objects behind each
// cell and ball in the same order.
struct SceneBoard {
    planner::Board board;
    std::vector<engine::GameObject*> cells;  // cells[i] is board.cells[i]
    std::vector<engine::GameObject*> balls;  // balls[b] is board.balls[b]
};

// Nothing when the scene has no board yet, or a ball stands on no cell's
// centre (still hidden, or moved by something other than a drag).
std::optional<SceneBoard> readBoard(const engine::Scene& scene);

}  // namespace quartet
