#pragma once

#include "game/game_modes.h"
#include "game/game_type.h"
#include "game/group_records.h"

namespace quartet {

// Whether one group (0..3, A..D) meets the rule of the mode, judged only from
// its slot record and its cells' colours and slot panels, by the mode's row.
bool groupMeetsRule(GameType mode, int group, const Balls& slots, const Positions& cells);

}  // namespace quartet
