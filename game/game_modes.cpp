/*
 * Judges one full group of balls against a mode's rule and names the class each cell should hold
 * to meet it. The functions keep no state: modeOf picks a table row, and the row's function
 * pointers lead to a rule and its matching goal. Ball classes and record keys are read from the
 * same row.
 */
#include "game/game_modes.h"

#include "services/stored_keys.h"

namespace quartet {
namespace mode_rules {

bool oneColour(int, const GroupView& view) {
    const auto& s = view.slots;
    return s[0].color == s[1].color && s[2].color == s[3].color && s[0].color == s[2].color &&
           s[1].color == s[3].color;
}

int anyOneClass(int, int, Colors) { return kAnyOneClass; }

bool groupColour(int group, const GroupView& view) {
    for (int p = 0; p < 4; ++p)
        if (view.slots[p].color != kGroupColours[group & 3]) return false;
    return true;
}

int groupColourGoal(int group, int, Colors) { return static_cast<int>(kGroupColours[group & 3]); }

// Each cell is checked against the ball in the slot it reports, not the ball at its own index: a
// cell reporting slot 2 is compared with slots[2].
bool cellColour(int, const GroupView& view) {
    for (const RuleCell& cell : view.cells) {
        if (cell.slot < 0 || cell.slot > 3) return false;  // a slot area off the board never counts
        if (view.slots[cell.slot].color != cell.color) return false;
    }
    return true;
}

int cellColourGoal(int, int, Colors cellColour) { return static_cast<int>(cellColour); }

bool slotNumbers(int group, const GroupView& view) {
    for (int p = 0; p < 4; ++p)
        if (view.slots[p].number != kGroupNumbers[group & 3][p]) return false;
    return true;
}

// Masking with 3 keeps both indexes inside the table; group 1, slot 2 gives 9.
int slotNumberGoal(int group, int slot, Colors) { return kGroupNumbers[group & 3][slot & 3]; }

}  // namespace mode_rules

const GameMode& modeOf(GameType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < kModeCount ? kGameModes[i] : kGameModes[0];
}

int ballClass(const GameMode& mode, RuleBall ball) {
    return mode.balls == BallMark::Number ? ball.number : static_cast<int>(ball.color);
}

std::optional<std::string> recordKey(GameType mode, int limit) {
    return keys::recordKey(modeOf(mode).keyPrefix, limit);
}

}  // namespace quartet
