/*
 * Checks the text of the statistics page: the rows built from one mode's figures and the wording
 * of the total time played. Figures come either from countRound, which adds one finished round at
 * a time, or from fields set directly when a test needs exact quotients. Rows are looked up by
 * label, so their order is not tested here.
 */
#include "menu/statistics_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

namespace quartet {
namespace {

// A label used twice would keep only its last value, and a missing one makes at() throw in the
// test.
std::map<std::string, std::string> valuesOf(const ModeStatistics& f) {
    std::map<std::string, std::string> out;
    for (const StatisticsRow& row : statisticsRows(f)) out[row.label] = row.value;
    return out;
}

TEST(StatisticsText, APageReadsAsThePlayerExpects) {
    // Three rounds: a win in 42.5 s with 16 moves, one lost to the clock, one left.
    ModeStatistics f = countRound({}, RoundEnd::Won, 42.5f, 16, 2);
    f = countRound(f, RoundEnd::Lost, 120.0f, 30, 1);
    f = countRound(f, RoundEnd::Left, 10.0f, 3, 0);
    // Time and hints add up over every round: 42.5 + 120 + 10 = 172.5 s reads "02:52", and 2 + 1 +
    // 0 hints make 3. The win averages take the won round alone.
    const auto v = valuesOf(f);
    EXPECT_EQ(v.at("Rounds played"), "3");
    EXPECT_EQ(v.at("Won"), "1");
    EXPECT_EQ(v.at("Lost"), "1");
    EXPECT_EQ(v.at("Left unfinished"), "1");
    EXPECT_EQ(v.at("Win rate"), "33%");
    EXPECT_EQ(v.at("Current streak"), "0");
    EXPECT_EQ(v.at("Best streak"), "1");
    EXPECT_EQ(v.at("Average win"), "00:42");
    EXPECT_EQ(v.at("Fastest win"), "00:42");
    EXPECT_EQ(v.at("Moves per win"), "16.0");
    EXPECT_EQ(v.at("Hints taken"), "3");
    EXPECT_EQ(v.at("Time played"), "02:52");
}

TEST(StatisticsText, FiguresWithNothingBehindThemReadAsADash) {
    const std::string dash = "\u2013";
    const auto none = valuesOf({});
    EXPECT_EQ(none.at("Rounds played"), "0");
    for (const char* derived : {"Win rate", "Average win", "Fastest win", "Moves per win"})
        EXPECT_EQ(none.at(derived), dash) << derived;
    // Rounds but no win yet: a rate of nothing, still no averages.
    const auto lostOnly = valuesOf(countRound({}, RoundEnd::Lost, 60.0f, 0, 0));
    EXPECT_EQ(lostOnly.at("Win rate"), "0%");
    EXPECT_EQ(lostOnly.at("Average win"), dash);
    EXPECT_EQ(lostOnly.at("Moves per win"), dash);
}

TEST(StatisticsText, RatesAndAveragesRound) {
    ModeStatistics f;
    f.played = 3;
    f.won = 2;
    f.bestStreak = 2;
    f.winSeconds = 61.0f;  // 30.5 s a win
    f.fastestWin = 20.0f;
    f.winMoves = 25;  // 12.5 moves a win
    // The rate rounds to nearest, 2 / 3 giving 67%, while the average time drops its fraction,
    // 30.5 s giving "00:30".
    const auto v = valuesOf(f);
    EXPECT_EQ(v.at("Win rate"), "67%");
    EXPECT_EQ(v.at("Average win"), "00:30");
    EXPECT_EQ(v.at("Moves per win"), "12.5");
}

TEST(StatisticsText, TimePlayedGrowsIntoHours) {
    // Fractions and, from an hour on, leftover seconds are cut off: 3725 s is 1 h 2 min 5 s and
    // reads "1 h 02 min". Negative, NaN and infinite input reads as zero time.
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {0.0f, "00:00"},       {59.9f, "00:59"},       {61.0f, "01:01"},
        {3599.9f, "59:59"},    {3600.0f, "1 h 00 min"}, {3725.0f, "1 h 02 min"},
        {360000.0f, "100 h 00 min"}, {1.0e9f, "277777 h 46 min"},
        {-5.0f, "00:00"},      {std::nanf(""), "00:00"}, {INFINITY, "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(playTimeText(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace quartet
