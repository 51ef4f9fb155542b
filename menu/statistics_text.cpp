/*
 * Turns one set of figures into the labelled lines the player reads. Averages and rates are worked
 * out elsewhere; here they are rounded, formatted or replaced by a dash when there is no win or no
 * round to base them on.
 */
#include "menu/statistics_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/time_util.h"

namespace quartet {
namespace {

constexpr const char* kNothingYet = "\u2013";

std::string count(int value) { return std::to_string(value); }

std::string winTime(float seconds) { return seconds > 0.0f ? TimeUtil::SecondsToHMS(seconds) : kNothingYet; }

}  // namespace

std::string playTimeText(float seconds) {
    // NaN, infinity and anything not above zero count as 0, because converting a non-finite value
    // to an integer is undefined.
    const double whole = std::isfinite(seconds) && seconds > 0.0f ? std::floor(static_cast<double>(seconds)) : 0.0;
    const long long total = static_cast<long long>(whole);
    if (total < 3600) return TimeUtil::MinutesSeconds(total / 60, total % 60);
    char text[48];
    // For 3725 seconds, 3725 / 3600 is 1 and 62 % 60 is 2, giving "1 h 02 min"; leftover seconds
    // are dropped.
    std::snprintf(text, sizeof text, "%lld h %02lld min", total / 3600, (total / 60) % 60);
    return text;
}

std::vector<StatisticsRow> statisticsRows(const ModeStatistics& f) {
    const bool anyWin = f.won > 0;
    char moves[32];
    std::snprintf(moves, sizeof moves, "%.1f", static_cast<double>(averageWinMoves(f)));
    // The rate is a fraction: 0.666 becomes 66.6 and rounds to 67.
    const long percent = std::lround(static_cast<double>(winRate(f)) * 100.0);
    // The pop-up fills its labels by position, so this order has to match theirs. Unfinished
    // rounds are the remainder, held at zero: 10 played, 6 won and 3 lost leave 1.
    return {
        {"Rounds played", count(f.played)},
        {"Won", count(f.won)},
        {"Lost", count(f.lost)},
        {"Left unfinished", count(std::max(f.played - f.won - f.lost, 0))},
        {"Win rate", f.played > 0 ? std::to_string(percent) + "%" : kNothingYet},
        {"Current streak", count(f.streak)},
        {"Best streak", count(f.bestStreak)},
        {"Average win", anyWin ? winTime(averageWinSeconds(f)) : kNothingYet},
        {"Fastest win", anyWin ? winTime(f.fastestWin) : kNothingYet},
        {"Moves per win", anyWin ? std::string(moves) : kNothingYet},
        {"Hints taken", count(f.hints)},
        {"Time played", playTimeText(f.secondsPlayed)},
    };
}

}  // namespace quartet
