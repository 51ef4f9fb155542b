#include "bot/next_move.h"

#include "bot/board_reader.h"
#include "game/move_planner.h"

namespace quartet::bot {

std::optional<NextMove> nextMove(const engine::Scene& scene, std::string& why) {
    const std::optional<SceneBoard> board = readBoard(scene);
    if (!board) {
        why = "no board to read (not a game scene, the balls hidden, or a ball between cells)";
        return std::nullopt;
    }
    NextMove move;
    if (planner::isSolved(board->board)) {
        move.solved = true;
        return move;
    }
    const auto plan = planner::planMoves(board->board);
    if (!plan || plan->empty()) {
        why = "the planner finds no way to solve this board";
        return std::nullopt;
    }
    const planner::PlannedMove& first = plan->front();
    move.ball = board->balls[first.ball]->name();
    for (int cell : first.route) {
        move.cells.push_back(board->cells[cell]->name());
        move.points.push_back(board->cells[cell]->position());
    }
    move.movesLeft = static_cast<int>(plan->size());
    return move;
}

}  // namespace quartet::bot
