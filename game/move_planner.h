#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "game/game_type.h"

// Plans the moves that solve a board under the drag rules: a held ball
// follows the pointer from cell to neighbouring cell and cannot pass a cell
// where another ball rests, so a move is a route over free cells. Pure code
// over a plain value of the board; it knows nothing of scenes or the pointer.
namespace quartet::planner {

inline constexpr int kFree = -1;

// A place a ball can rest on: a cell of a group, or a parking cell.
struct PlanCell {
    int column = 0;  // grid place; cells one column or one row apart are neighbours
    int row = 0;
    int group = -1;  // 0..3 (A..D), or -1 for a parking cell
    int slot = -1;   // the panel its slot area reports, 0..3
    Colors color = Colors::Deafult;  // the cell's own colour (read in Colors2)
};

struct PlanBall {
    Colors color = Colors::Deafult;
    int number = 0;
};

struct Board {
    GameType mode = GameType::Normal;
    std::vector<PlanCell> cells;
    std::vector<PlanBall> balls;
    std::vector<int> ballOn;  // per cell: the index of the ball resting there, or kFree
};

// One drag: the ball, and the cells the pointer crosses from the ball's cell
// to the cell it is left on. Every cell after the first is free.
struct PlannedMove {
    int ball = 0;
    std::vector<int> route;
};

struct PlanLimits {
    // States the search may expand before it settles for a longer plan.
    int optimalBudget = 300;
    int totalBudget = 20000;
};

// The class a ball counts as for the rule: its colour, or its number in
// Math. Balls of one class are interchangeable.
int classOf(GameType mode, const PlanBall& ball);

// The classes the group cells must hold for the board to be solved, one
// list per way of meeting the rule (several only in Normal, where each group
// may take any colour the balls have four of). -1 marks a parking cell.
std::vector<std::vector<int>> goalsOf(const Board& board);

// True when every group meets the mode's rule.
bool isSolved(const Board& board);

// The board after one move (the route's first cell must hold its ball).
Board afterMove(const Board& board, const PlannedMove& move);

// The route over free cells from `from` to `to` with the fewest cells, or
// empty when there is none.
std::vector<int> routeBetween(const Board& board, int from, int to);
// The moves of a path of (from cell, to cell) pairs played from `board`, each
// with the ball it takes and its route.
std::vector<PlannedMove> planAlong(const Board& board, const std::vector<std::pair<int, int>>& path);

// A short plan that solves the board: optimal when the search finishes
// within `optimalBudget`, otherwise the best it finds within `totalBudget`.
// Empty when the board is solved; nothing when no plan was found (a board
// with no free cell, or one whose balls cannot meet the rule).
std::optional<std::vector<PlannedMove>> planMoves(const Board& board, PlanLimits limits = {});

}  // namespace quartet::planner
