#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/game_type.h"

// Every mode of the game, one row each. What a mode is lives here: its
// names, its words on the menu, its rule over one group, the classes the
// move planner aims for and how its cells are drawn. Whatever counts or
// lists the modes (menu pages, scenes, the bot's cycle, the record keys)
// reads this table; adding a mode is adding a row (and a GameType value).
namespace quartet {

// A ball as a rule sees it.
struct RuleBall {
    Colors color = Colors::Deafult;
    int number = 0;
};

// A cell as a rule sees it: its colour and the slot (0..3) its slot area
// reports, which after a shuffle need not be the cell's own panel.
struct RuleCell {
    Colors color = Colors::Deafult;
    int slot = 0;
};

// One full group: the ball in each slot 0..3, and the group's four cells.
struct GroupView {
    std::array<RuleBall, 4> slots;
    std::array<RuleCell, 4> cells;
};

// What makes two balls interchangeable for a mode's rule, and what a ball shows.
enum class BallMark { Colour, Number };

// How the cells of a mode are drawn.
enum class CellLookKind {
    Plain,        // no colour, no mark
    GroupColour,  // tinted with the colour the group must hold
    OwnColour,    // tinted each with a colour of its own, one of each per group
    Number,       // marked with the number its slot must hold
};

// A goal the planner may not fix cell by cell: every ball of the group of
// one class, whichever class that is.
inline constexpr int kAnyOneClass = -1;

struct GameMode {
    GameType id;
    std::string_view name;       // the game scene's name and the suffix of its menu objects ("Colors2")
    std::string_view keyPrefix;  // the start of its best-time keys ("3TimeRecord2min")
    std::string_view title;      // the menu page's heading
    std::string_view ruleText;   // the menu page's line under the heading
    // Whether one group, all four slots filled, meets the rule. Pure: the
    // rules of a running round and the planner both judge through it.
    bool (*meetsRule)(int group, const GroupView& view);
    bool ruleReadsCells;  // false: the view's cells are left unread (and unfilled by a running round)
    BallMark balls;
    // The class a cell of `group` whose slot area reports `slot` must hold
    // (a colour's value, or a number), given the cell's own colour; or
    // kAnyOneClass. A group filled by these classes meets the rule.
    int (*goalClass)(int group, int slot, Colors cellColour);
    CellLookKind cells;
    bool shufflesCells;   // the cells of each group change places when the round starts
    bool startsLocked;    // playable only once the wins in the other modes unlock it
};

// Colour each group must hold in the Colors mode, A to D.
inline constexpr std::array<Colors, 4> kGroupColours = {Colors::Orange, Colors::Yellow, Colors::Blue, Colors::Cream};

// Numbers each group must hold in slots 0..3 in the Math mode: the group's
// corner of the 5 x 5 grid numbered row by row (n, n+1, n+5, n+6).
inline constexpr std::array<std::array<int, 4>, 4> kGroupNumbers = {{
    {1, 2, 6, 7},
    {4, 5, 9, 10},
    {16, 17, 21, 22},
    {19, 20, 24, 25},
}};

// The rules and goals the rows name, one pair per way of judging a group.
namespace mode_rules {
bool oneColour(int group, const GroupView& view);
int anyOneClass(int group, int slot, Colors cellColour);
bool groupColour(int group, const GroupView& view);
int groupColourGoal(int group, int slot, Colors cellColour);
bool cellColour(int group, const GroupView& view);
int cellColourGoal(int group, int slot, Colors cellColour);
bool slotNumbers(int group, const GroupView& view);
int slotNumberGoal(int group, int slot, Colors cellColour);
}  // namespace mode_rules

// In carousel order; row i has the id GameType(i).
inline constexpr auto kGameModes = std::to_array<GameMode>({
    {GameType::Normal, "Normal", "1", "Normal", "Fill each group with four balls of one colour",
     mode_rules::oneColour, false, BallMark::Colour, mode_rules::anyOneClass, CellLookKind::Plain, false, false},
    {GameType::Colors, "Colors", "2", "Colors", "Each group takes the colour of its cells",
     mode_rules::groupColour, false, BallMark::Colour, mode_rules::groupColourGoal, CellLookKind::GroupColour, false, true},
    {GameType::Colors2, "Colors2", "3", "Colors 2", "Every ball rests on a cell of its own colour",
     mode_rules::cellColour, true, BallMark::Colour, mode_rules::cellColourGoal, CellLookKind::OwnColour, true, false},
    {GameType::Math, "Math", "4", "Math", "Every number goes to its place, 1 to 25",
     mode_rules::slotNumbers, false, BallMark::Number, mode_rules::slotNumberGoal, CellLookKind::Number, false, false},
});
inline constexpr int kModeCount = static_cast<int>(kGameModes.size());

// The ids alone, in table order: for loops and test parameters.
inline constexpr auto kModeIds = [] {
    std::array<GameType, kModeCount> ids{};
    for (int i = 0; i < kModeCount; ++i) ids[i] = kGameModes[i].id;
    return ids;
}();

consteval bool rowsInIdOrder() {
    for (int i = 0; i < kModeCount; ++i)
        if (static_cast<int>(kGameModes[i].id) != i) return false;
    return true;
}
static_assert(rowsInIdOrder(), "row i of the mode table is GameType(i): ids index the rows");

// The row of a mode; a value outside the table reads as the first row.
const GameMode& modeOf(GameType type);

// The class of a ball under a mode's rule (its colour's value or its number).
int ballClass(const GameMode& mode, RuleBall ball);

// Float key of the best time of a mode and limit ("3TimeRecord2min"), or none
// when the limit has no record.
std::optional<std::string> recordKey(GameType mode, int limit);

}  // namespace quartet
