/*
 * Gathers a group's balls, and its cells where the mode needs them, into a plain view for the
 * mode's own rule to judge.
 */
#include "game/solution_rules.h"

#include "engine/game_object.h"
#include "game/correct_pos.h"
#include "game/move.h"
#include "game/panel_detect.h"

namespace quartet {

bool groupMeetsRule(GameType mode, int group, const Balls& slots, const Positions& cells) {
    // An empty slot fails the group at once, which also keeps the loop below from dereferencing an
    // empty reference.
    for (const engine::ObjectRef& ball : slots.abcdBalls)
        if (!ball) return false;
    const GameMode& row = modeOf(mode);
    GroupView view;
    for (int p = 0; p < 4; ++p) {
        const Move& ball = *slots.abcdBalls[p]->get<Move>();
        view.slots[p] = {ball.color, ball.number};
    }
    if (row.ruleReadsCells)
        for (int p = 0; p < 4; ++p) {
            const engine::GameObject& cell = *cells.abcd[p];
            view.cells[p] = {cell.get<PanelDetect>()->color, cell.findInChildren<CorrectPos>()->Panel};
        }
    return row.meetsRule(group, view);
}

}  // namespace quartet
