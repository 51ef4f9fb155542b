/*
 * Checks the daily puzzle from date to shared text. Dates become day numbers, afterDailyFinish
 * turns a finish on such a day into a new DailyRecord or refuses it, and the store functions write
 * and read that record under keys for each mode. Streaks rest on day numbers being consecutive, so
 * the calendar checks support the record checks. Apart from the in-memory stores, the code under
 * test works on plain values, and each case starts from a fresh record or store.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <type_traits>
#include <variant>
#include <string>
#include <vector>

#include "engine/key_value_store.h"

#include "game/calendar_date.h"
#include "game/daily_board.h"
#include "game/daily_record.h"
#include "game/daily_store.h"
#include "game/share_line.h"

namespace quartet {
namespace {

TEST(CalendarDate, DayNumbersCountFromTheFirstOfJanuary1970AndRoundTrip) {
    EXPECT_EQ(dayNumber({1970, 1, 1}), 0);
    EXPECT_EQ(dayNumber({2000, 3, 1}), 11017);
    EXPECT_EQ(dayNumber({2026, 12, 25}), 20812);
    EXPECT_EQ(dayNumber({9999, 12, 31}), 2932896);
    // Steps of 7 keep the run short, and checking day + 1 as well covers month and year ends more
    // densely. The last step is 2932895, so day + 1 stops exactly at the last day of 9999.
    for (std::int64_t day = 0; day < 2932897; day += 7) {
        const CalendarDate date = dateOfDayNumber(day);
        ASSERT_TRUE(isValidDate(date)) << day;
        ASSERT_EQ(dayNumber(date), day) << isoDate(date);
        ASSERT_EQ(dayNumber(dateOfDayNumber(day + 1)), day + 1);
    }
}

// A century year is a leap year only if it divides by 400, so 2000-02-29 is valid and 1900-02-29
// is not. Dates before 1970, missing zeros and trailing spaces are refused too.
TEST(CalendarDate, ParsesOnlyRealDatesInTheirOneSpelling) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"2026-12-25", true}, {"2024-02-29", true},  {"2000-02-29", true},  {"1970-01-01", true},
        {"2026-02-29", false}, {"1900-02-29", false}, {"2026-13-01", false}, {"2026-00-10", false},
        {"2026-04-31", false}, {"2026-1-25", false},  {"20261225", false},   {"2026-12-25 ", false},
        {"1969-12-31", false}, {"2026-12-2x", false}, {"", false},
    };
    for (const Case& c : cases) {
        const auto date = parseIsoDate(c.text);
        EXPECT_EQ(date.has_value(), c.valid) << c.text;
        if (date) {
            // An accepted text must come back unchanged, which shows that a date has only one
            // spelling.
            EXPECT_EQ(isoDate(*date), c.text);
        }
    }
}

TEST(DailyBoard, TheSeedIsTheDateAsANumberThenTheModeDigit) {
    // 20261225 followed by the digit 1 for Normal; Math ends in 4, so modes on the same day get
    // different seeds.
    EXPECT_EQ(dailySeed({2026, 12, 25}, GameType::Normal), 202612251u);
    EXPECT_EQ(dailySeed({2026, 12, 25}, GameType::Math), 202612254u);
    EXPECT_NE(dailySeed({2026, 12, 25}, GameType::Colors), dailySeed({2026, 12, 26}, GameType::Colors));
}

// The fields are won, seconds, moves and par, in that order.
DailyFinish won(float seconds = 42.0f) { return {true, seconds, 16, 12}; }
DailyFinish lost() { return {false, 120.0f, 9, 0}; }

// A win on the day after the last win extends the streak, a gap restarts it at 1 and a loss sets
// it to 0. A day equal to or earlier than the stored one changes nothing: after 105, day 101 is
// refused and 106 continues to 2.
TEST(DailyRecord, StreaksFollowTheDaysReallyPlayed) {
    struct Step {
        std::int64_t day;
        DailyFinish finish;
        bool stored;
        int streak;  // as shown on that day after the finish
        int best;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"consecutive wins", {{100, won(), true, 1, 1}, {101, won(), true, 2, 2}, {102, won(), true, 3, 3}}},
        {"a missed day starts again", {{100, won(), true, 1, 1}, {101, won(), true, 2, 2}, {103, won(), true, 1, 2}}},
        {"a loss ends it", {{100, won(), true, 1, 1}, {101, lost(), true, 0, 1}, {102, won(), true, 1, 1}}},
        {"a second play is practice", {{100, lost(), true, 0, 0}, {100, won(), false, 0, 0}, {101, won(), true, 1, 1}}},
        {"the date going back stores nothing",
         {{100, won(), true, 1, 1}, {101, won(), true, 2, 2}, {99, won(), false, 2, 2}, {102, won(), true, 3, 3}}},
        {"forward by days, then back",
         {{100, won(), true, 1, 1}, {105, won(), true, 1, 1}, {101, won(), false, 1, 1}, {106, won(), true, 2, 2}}},
    };
    for (const Case& c : cases) {
        DailyRecord record;
        for (const Step& step : c.steps) {
            const auto after = afterDailyFinish(record, step.day, step.finish);
            EXPECT_EQ(after.has_value(), step.stored) << c.name << ", day " << step.day;
            // No value means the finish was not stored, so the old record carries on to the next
            // step.
            if (after) record = *after;
            EXPECT_EQ(currentDailyStreak(record, step.day), step.streak) << c.name << ", day " << step.day;
            EXPECT_EQ(record.bestStreak, step.best) << c.name << ", day " << step.day;
        }
    }
}

TEST(DailyRecord, TheFirstFinishIsKeptAndTheStreakFadesOnlyAfterAWholeDayMissed) {
    // An empty record accepts a finish on any day, so the result can be read at once.
    DailyRecord record = *afterDailyFinish({}, 200, won(42.0f));
    EXPECT_TRUE(dailyDone(record, 200));
    EXPECT_FALSE(dailyDone(record, 201));
    EXPECT_FALSE(afterDailyFinish(record, 200, won(10.0f)).has_value());
    EXPECT_FLOAT_EQ(record.result.seconds, 42.0f);
    EXPECT_EQ(currentDailyStreak(record, 201), 1);  // today's daily may still be won
    // Day 201 has passed without a win, so the streak shown drops to 0.
    EXPECT_EQ(currentDailyStreak(record, 202), 0);
    EXPECT_EQ(record.streak, 1);  // stored figure untouched by looking
}

TEST(ShareLine, ReadsAsTheResultWithoutTheBoard) {
    struct Case {
        DailyFinish finish;
        std::vector<int> groups;
        int bestKnown;
        const char* text;
    };
    // Squares follow the order in which groups were solved: 0 is blue, 1 yellow, 2 orange and 3
    // green. In the lost round the second 1 and the unknown 7 are skipped, and black squares fill
    // the line up to four. The bracket gives the par, or the best known count where par is 0, and
    // a single move is written without the plural.
    const Case cases[] = {
        {{true, 42.0f, 16, 12},
         {0, 2, 1, 3},
         0,
         "Quartet daily 2026-12-25 \u00B7 Normal \u00B7 00:42 \u00B7 16 moves (par 12)\n"
         "\U0001F7E6\U0001F7E7\U0001F7E8\U0001F7E9"},
        {{true, 75.4f, 1, 0},
         {3, 2, 1, 0},
         14,
         "Quartet daily 2026-12-25 \u00B7 Normal \u00B7 01:15 \u00B7 1 move (best known 14)\n"
         "\U0001F7E9\U0001F7E7\U0001F7E8\U0001F7E6"},
        {{false, 120.0f, 9, 11},
         {1, 1, 7},
         0,
         "Quartet daily 2026-12-25 \u00B7 Normal \u00B7 Time's up \u00B7 9 moves (par 11)\n"
         "\U0001F7E8\u2B1B\u2B1B\u2B1B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dailyShareText({2026, 12, 25}, "Normal", c.finish, c.groups, c.bestKnown), c.text);
}

// 42.5 is exact as a float, so the time can be compared without a tolerance.
TEST(DailyStore, ARecordWrittenReadsBackWhole) {
    engine::MemoryStore store;
    DailyRecord record;
    record.day = dayNumber({2026, 12, 25});
    record.result = {true, 42.5f, 16, 12};
    record.groupOrder = {2, 0, 3, 1};
    record.streak = 3;
    record.bestStreak = 5;
    record.lastWonDay = record.day;
    keys::writeDailyRecord(store, "1", record);
    const DailyRecord back = keys::readDailyRecord(store, "1");
    EXPECT_EQ(back.day, record.day);
    EXPECT_EQ(back.result.won, true);
    EXPECT_EQ(back.result.seconds, 42.5f);
    EXPECT_EQ(back.result.moves, 16);
    EXPECT_EQ(back.result.par, 12);
    EXPECT_EQ(back.groupOrder, record.groupOrder);
    EXPECT_EQ(back.streak, 3);
    EXPECT_EQ(back.bestStreak, 5);
    EXPECT_EQ(back.lastWonDay, record.day);
    // Each mode under keys of its own.
    EXPECT_EQ(keys::readDailyRecord(store, "2").day, -1);
    // The mode is part of the key and the day is saved as a date text; changing either would
    // orphan records already saved.
    EXPECT_EQ(store.getString("Daily1.Date"), "2026-12-25");
}

// Writes a sound record, damages one value and reads it back. Unusable values fall to a default,
// out-of-range ones are limited, and a streak above the best raises the best to match.
TEST(DailyStore, DamagedValuesReadSafelyWithOneComplaint) {
    struct Case {
        const char* name;
        const char* key;
        // Its type selects the setter below, so a case can also store a value of the wrong type
        // for its key.
        engine::KeyValueStore::Value value;
        // A plain function pointer suffices because the lambdas in the table capture nothing.
        bool (*holds)(const DailyRecord&);
        bool complains = true;  // false where the store itself reads the value as none
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"a date that is no date", "Daily1.Date", std::string("2026-02-30"), [](const DailyRecord& r) { return r.day == -1; }},
        {"a date as a number", "Daily1.Date", 20261225, [](const DailyRecord& r) { return r.day == -1; }},
        {"no time", "Daily1.Seconds", nan, [](const DailyRecord& r) { return r.result.seconds == 0.0f; }},
        {"past the limit", "Daily1.Seconds", 1.0e9f, [](const DailyRecord& r) { return r.result.seconds == 120.0f; }},
        {"negative moves", "Daily1.Moves", -4, [](const DailyRecord& r) { return r.result.moves == 0; }},
        {"won as text", "Daily1.Won", std::string("yes"), [](const DailyRecord& r) { return !r.result.won; }, false},
        {"won as two", "Daily1.Won", 2, [](const DailyRecord& r) { return r.result.won; }},
        {"a group twice", "Daily1.Order", std::string("0012"), [](const DailyRecord& r) { return r.groupOrder.empty(); }},
        {"no such group", "Daily1.Order", std::string("9"), [](const DailyRecord& r) { return r.groupOrder.empty(); }},
        {"a streak past the best", "Daily1.Streak", 9, [](const DailyRecord& r) { return r.bestStreak == 9 && r.streak == 9; }},
        {"a huge streak", "Daily1.BestStreak", 2147483647, [](const DailyRecord& r) { return r.bestStreak <= 3000000; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MemoryStore store;
        // Sound in every field, so a complaint can only come from the one value replaced
        // afterwards.
        DailyRecord good;
        good.day = dayNumber({2026, 12, 25});
        good.result = {true, 42.0f, 16, 0};
        good.streak = 1;
        good.bestStreak = 1;
        good.lastWonDay = good.day;
        keys::writeDailyRecord(store, "1", good);
        // Overwrites the key through the setter for the type held; whatever is neither text nor
        // float goes in as an integer.
        std::visit([&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) store.setString(c.key, v);
            else if constexpr (std::is_same_v<T, float>) store.setFloat(c.key, v);
            else store.setInt(c.key, v);
        }, c.value);
        std::vector<std::string> complaints;
        const DailyRecord read = keys::readDailyRecord(store, "1", [&](const std::string& line) { complaints.push_back(line); });
        EXPECT_TRUE(c.holds(read));
        // This and the next check hold whatever was damaged: the time is finite and the streak
        // never exceeds the best.
        EXPECT_TRUE(std::isfinite(read.result.seconds));
        EXPECT_LE(read.streak, read.bestStreak);
        // Exactly one complaint, so a single damaged value is not reported again by later checks.
        EXPECT_EQ(complaints.size(), c.complains ? 1u : 0u);
    }
}

}  // namespace
}  // namespace quartet
