#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene.h"

namespace quartet::bot {

// The planner's first move for a game scene's board as it stands, in scene
// terms: the ball to press and the cells to slide it across.
struct NextMove {
    bool solved = false;             // the board meets the rule: no move is left
    std::string ball;                // the ball's object name
    std::vector<std::string> cells;  // the route's cells by name, the ball's own first
    std::vector<engine::Vec3> points;  // the world centres of those cells
    int movesLeft = 0;               // the length of the whole plan
};

// Nothing, with the reason in `why`, when the scene has no board to read
// (not a game scene, the balls hidden by a pause, a ball between cells) or
// the planner finds no way.
std::optional<NextMove> nextMove(const engine::Scene& scene, std::string& why);

}  // namespace quartet::bot
