#include "bot/next_move.h"

#include "bot/board_reader.h"
#include "game/fewest_moves.h"
#include "game/round_tools.h"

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
    // The round's own tools answer as the hint does, so the two agree; a
    // scene without them gets the same query without the round's plan.
    engine::GameObject* toolsObject = scene.find("RoundTools");
    RoundTools* tools = toolsObject ? toolsObject->get<RoundTools>() : nullptr;
    const std::optional<planner::QuickMove> next =
        tools ? tools->nextMove(board->board) : planner::quickNextMove(board->board, RoundTools::kNextMoveBudget);
    if (!next) {
        why = "the planner finds no way to solve this board";
        return std::nullopt;
    }
    const planner::PlannedMove& first = next->move;
    move.ball = board->balls[first.ball]->name();
    for (int cell : first.route) {
        move.cells.push_back(board->cells[cell]->name());
        move.points.push_back(board->cells[cell]->position());
    }
    move.movesLeft = next->movesLeft;
    return move;
}

}  // namespace quartet::bot
