/*
 * Checks the figures kept for a game mode. countRound takes a ModeStatistics by value and returns
 * it with one more round counted, the averages and the win rate are worked out from its sums,
 * makeConsistent repairs figures in place, and summaryOf merges an array of modes. Inputs are
 * mostly built by chaining countRound, so a change in its rules shows in the summary test too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "services/mode_statistics.h"

namespace quartet {
namespace {

TEST(ModeStatistics, RoundEndingsCountAsThePlayerWouldExpect) {
    ModeStatistics f;
    f = countRound(f, RoundEnd::Won, 40.0f, 14, 0);
    f = countRound(f, RoundEnd::Won, 20.0f, 10, 2);
    EXPECT_EQ(f.streak, 2);
    f = countRound(f, RoundEnd::Left, 12.0f, 3, 1);  // Home, Restart or closing mid-round
    EXPECT_EQ(f.streak, 0);
    f = countRound(f, RoundEnd::Won, 31.0f, 12, 0);
    f = countRound(f, RoundEnd::Lost, 120.0f, 30, 0);

    // The round left early ends the streak but is neither won nor lost, so played is 5 while won +
    // lost is 4.
    EXPECT_EQ(f.played, 5);
    EXPECT_EQ(f.won, 3);
    EXPECT_EQ(f.lost, 1);
    EXPECT_EQ(f.streak, 0);
    EXPECT_EQ(f.bestStreak, 2);
    EXPECT_FLOAT_EQ(f.fastestWin, 20.0f);
    // Averages cover the three wins: 40 + 20 + 31 = 91 seconds and 14 + 10 + 12 = 36 moves, each
    // over 3. Hints and secondsPlayed take in all five rounds.
    EXPECT_FLOAT_EQ(averageWinSeconds(f), 91.0f / 3.0f);
    EXPECT_FLOAT_EQ(averageWinMoves(f), 12.0f);
    EXPECT_FLOAT_EQ(winRate(f), 0.6f);
    EXPECT_EQ(f.hints, 3);
    EXPECT_FLOAT_EQ(f.secondsPlayed, 223.0f);
}

TEST(ModeStatistics, NothingPlayedDividesByNothing) {
    const ModeStatistics none;
    EXPECT_EQ(winRate(none), 0.0f);
    EXPECT_EQ(averageWinSeconds(none), 0.0f);
    EXPECT_EQ(averageWinMoves(none), 0.0f);
}

TEST(ModeStatistics, DamagedFiguresBecomeOnesRoundsCouldHaveMade) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    ModeStatistics bad;
    bad.played = -5;
    bad.won = 7;
    bad.lost = 3;
    bad.streak = 9;
    bad.bestStreak = -1;
    bad.winSeconds = nan;
    bad.fastestWin = -3.0f;
    bad.winMoves = 12;
    bad.hints = -2;
    bad.secondsPlayed = inf;
    EXPECT_TRUE(makeConsistent(bad));
    // With no rounds played no other figure can stand, so even the plausible lost = 3 goes.
    EXPECT_EQ(bad, ModeStatistics{});

    ModeStatistics huge;
    huge.played = 2'000'000'000;
    huge.won = 2'000'000'000;
    huge.bestStreak = huge.streak = 5;
    huge.winSeconds = 3.0e38f;
    huge.fastestWin = 9.0f;
    EXPECT_TRUE(makeConsistent(huge));
    // Two thousand million still fits an int, yet it is lowered, which leaves room to go on
    // counting.
    EXPECT_LT(huge.played, 2'000'000'000);
    EXPECT_LE(huge.won, huge.played);
    EXPECT_LT(huge.winSeconds, 3.0e38f);
    EXPECT_TRUE(std::isfinite(averageWinSeconds(huge)));

    ModeStatistics fine = countRound({}, RoundEnd::Won, 30.0f, 12, 1);
    const ModeStatistics copy = fine;
    // False means nothing had to change.
    EXPECT_FALSE(makeConsistent(fine));
    EXPECT_EQ(fine, copy);
}

TEST(ModeStatistics, TheSummaryAddsModesUpAndKeepsTheBestOfEach) {
    ModeStatistics modes[4];
    modes[0] = countRound(countRound({}, RoundEnd::Won, 50.0f, 10, 0), RoundEnd::Won, 45.0f, 10, 0);
    modes[2] = countRound({}, RoundEnd::Won, 33.0f, 20, 1);
    modes[3] = countRound({}, RoundEnd::Lost, 60.0f, 5, 0);
    const ModeStatistics all = summaryOf(modes, 4);
    EXPECT_EQ(all.played, 4);
    EXPECT_EQ(all.won, 3);
    EXPECT_EQ(all.lost, 1);
    // The best streak is the largest of the modes, 2, not the sum 2 + 1. The unplayed modes[1] and
    // the lost modes[3] must not pull fastestWin below 33.
    EXPECT_EQ(all.bestStreak, 2);
    EXPECT_FLOAT_EQ(all.fastestWin, 33.0f);
    EXPECT_EQ(all.hints, 1);
}

}  // namespace
}  // namespace quartet
