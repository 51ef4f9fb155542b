/*
 * Packs date and mode into separate decimal places, so different days or modes get different
 * seeds.
 */
#include "game/daily_board.h"

namespace quartet {

std::uint64_t dailySeed(const CalendarDate& date, GameType mode) {
    const std::uint64_t yyyymmdd = static_cast<std::uint64_t>(date.year) * 10000u +
                                   static_cast<std::uint64_t>(date.month) * 100u + static_cast<std::uint64_t>(date.day);
    // Uses the numeric value of GameType, so reordering that enum would change the boards.
    return yyyymmdd * 10u + static_cast<std::uint64_t>(static_cast<int>(mode) + 1);
}

}  // namespace quartet
