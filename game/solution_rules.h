#pragma once

#include <array>

#include "game/game_type.h"
#include "game/group_records.h"

namespace quartet {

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

// Whether one group (0..3, A..D) meets the rule of the mode, judged only from
// its slot record and, in Colors2, its cells' colours and slot panels.
bool groupMeetsRule(GameType mode, int group, const Balls& slots, const Positions& cells);

}  // namespace quartet
