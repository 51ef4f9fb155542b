#pragma once

#include <string>
#include <vector>

#include "game/calendar_date.h"
#include "game/daily_record.h"

namespace quartet {

// The text a player shares after a daily round:
//   Quartet daily 2026-12-25 · Normal · 00:42 · 16 moves (par 12)
//   🟦🟨🟧🟩
// One square per group in the order the groups were finished (A blue,
// B yellow, C orange, D green), black for a group left unfinished: it tells
// how the round went without giving the board away.
std::string dailyShareText(const CalendarDate& date, const std::string& modeTitle, const DailyFinish& finish,
                           const std::vector<int>& groupsInFinishingOrder, int bestKnownMoves = 0);

}  // namespace quartet
