/*
 * Works out daily results and streaks as plain values, leaving loading and saving to the caller.
 */
#include "game/daily_record.h"

#include <algorithm>

namespace quartet {

std::optional<DailyRecord> afterDailyFinish(const DailyRecord& before, std::int64_t today, const DailyFinish& finish) {
    // A fresh record has day -1, so a first finish passes.
    if (today <= before.day) return std::nullopt;
    DailyRecord after = before;
    after.day = today;
    after.result = finish;
    // The old order belongs to the replaced result; the caller fills in the new one.
    after.groupOrder.clear();
    if (finish.won) {
        // Without the first test, a win on day 0 would take the -1 of "never" for yesterday.
        const bool continues = before.lastWonDay >= 0 && before.lastWonDay == today - 1;
        after.streak = continues ? before.streak + 1 : 1;
        after.lastWonDay = today;
        after.bestStreak = std::max(before.bestStreak, after.streak);
    } else {
        // A loss leaves bestStreak and lastWonDay as they were.
        after.streak = 0;
    }
    return after;
}

bool dailyDone(const DailyRecord& record, std::int64_t today) { return record.day == today; }

int currentDailyStreak(const DailyRecord& record, std::int64_t today) {
    if (record.lastWonDay < 0 || record.streak <= 0) return 0;
    // A date before the last win shows the streak as it stood then.
    if (today <= record.lastWonDay + 1) return record.streak;
    return 0;
}

}  // namespace quartet
