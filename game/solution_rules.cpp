#include "game/solution_rules.h"

#include "engine/game_object.h"
#include "game/correct_pos.h"
#include "game/move.h"
#include "game/panel_detect.h"

namespace quartet {
namespace {

const Move& ballIn(const Balls& slots, int panel) { return *slots.abcdBalls[panel]->get<Move>(); }

bool normalRule(const Balls& slots) {
    const Colors c0 = ballIn(slots, 0).color, c1 = ballIn(slots, 1).color;
    const Colors c2 = ballIn(slots, 2).color, c3 = ballIn(slots, 3).color;
    return c0 == c1 && c2 == c3 && c0 == c2 && c1 == c3;
}

bool coloursRule(int group, const Balls& slots) {
    for (int p = 0; p < 4; ++p)
        if (ballIn(slots, p).color != kGroupColours[group]) return false;
    return true;
}

bool shuffledColoursRule(const Balls& slots, const Positions& cells) {
    for (int p = 0; p < 4; ++p) {
        const engine::GameObject& cell = *cells.abcd[p];
        const int k = cell.findInChildren<CorrectPos>()->Panel;
        if (k < 0 || k > 3) return false;  // a slot area off the board never counts
        if (ballIn(slots, k).color != cell.get<PanelDetect>()->color) return false;
    }
    return true;
}

bool mathRule(int group, const Balls& slots) {
    for (int p = 0; p < 4; ++p)
        if (ballIn(slots, p).number != kGroupNumbers[group][p]) return false;
    return true;
}

}  // namespace

bool groupMeetsRule(GameType mode, int group, const Balls& slots, const Positions& cells) {
    for (const engine::ObjectRef& ball : slots.abcdBalls)
        if (!ball) return false;
    switch (mode) {
        case GameType::Normal: return normalRule(slots);
        case GameType::Colors: return coloursRule(group, slots);
        case GameType::Colors2: return shuffledColoursRule(slots, cells);
        case GameType::Math: return mathRule(group, slots);
    }
    return false;
}

}  // namespace quartet
