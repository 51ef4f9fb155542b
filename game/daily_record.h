#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace quartet {

// How a daily round ended.
struct DailyFinish {
    bool won = false;
    float seconds = 0.0f;  // running time at the end
    int moves = 0;
    int par = 0;  // 0 while unknown
};

// What is kept of one mode's daily board: the day's first finish and the
// streak of days with a daily won. Days are day numbers (calendar_date.h);
// -1 means never.
struct DailyRecord {
    std::int64_t day = -1;  // the day whose result this is
    DailyFinish result;
    // The groups (0 A .. 3 D) that stood finished at the result's end, in the
    // order they were finished: the share line's squares.
    std::vector<int> groupOrder;
    int streak = 0;  // days won in a row, ending on lastWonDay
    int bestStreak = 0;
    std::int64_t lastWonDay = -1;
};

// The record after a finish on `today`, or none when nothing may be stored:
// the day already has its result (a second play is practice), or the clock
// shows a day before the last one stored (the date went back).
std::optional<DailyRecord> afterDailyFinish(const DailyRecord& before, std::int64_t today, const DailyFinish& finish);

// Whether today's daily has its result.
bool dailyDone(const DailyRecord& record, std::int64_t today);

// The streak as of `today`: it still stands on the day after the last win
// (today's daily may yet be won) and is gone once a whole day was missed.
// Worked out at each look, so a clock that jumps forth and back loses no
// stored figure.
int currentDailyStreak(const DailyRecord& record, std::int64_t today);

}  // namespace quartet
