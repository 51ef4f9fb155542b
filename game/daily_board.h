#pragma once

#include <cstdint>
#include <string>

#include "game/calendar_date.h"
#include "game/game_type.h"

namespace quartet {

// The daily board's round limit: two minutes, whatever the roulette last drew.
inline constexpr int kDailyLimitSeconds = 120;

// The seed of a mode's board for a date: the date written as the number
// YYYYMMDD, times ten, plus the mode's digit (1 Normal, 2 Colors, 3 Colors2,
// 4 Math). 2026-12-25 in Normal is 202612251. The round's shuffle and spawns
// are then drawn from the game's own generator (xoshiro256**, seeded through
// splitmix64), which is the same code on every build, so every player gets
// the same board on the same date.
std::uint64_t dailySeed(const CalendarDate& date, GameType mode);

}  // namespace quartet
