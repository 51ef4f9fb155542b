/*
 * Plays rounds to their various ends and checks the figures the game leaves in its store. The
 * tests drive the real scene by taps, clock time and engine calls, then read the mode's figures
 * back through readStatistics, so counting and storing are exercised together. The last two work
 * on the store directly, with damaged values and with a reset. A new Game starts with empty
 * figures, while one kept across rounds accumulates them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/round_tools.h"
#include "scene_test_support.h"
#include "services/statistics_keys.h"

namespace scene_tests {
namespace {

using engine::Vec3;
using quartet::ModeStatistics;

// Stored figures are keyed by the mode's number plus one, as text, so Normal is read under "1".
ModeStatistics figuresOf(Game& game, GameType mode) {
    return quartet::keys::readStatistics(game.h.store, std::to_string(static_cast<int>(mode) + 1));
}

// A way to end a round, with the figures expected afterwards from an empty store.
struct Ending {
    const char* name;
    int limit;
    std::function<void(Game&, GameType)> play;
    int played, won, lost, streak;
};

class RoundStatisticsTest : public ::testing::TestWithParam<GameType> {};

TEST_P(RoundStatisticsTest, EveryWayARoundEndsCountsOnceInItsMode) {
    const GameType mode = GetParam();
    // A fatal assertion inside one of these lambdas leaves only the lambda; the figures are still
    // checked afterwards.
    const Ending endings[] = {
        {"win", 120, winWithOneMove, 1, 1, 0, 1},
        {"thirty-second win", 31, winWithOneMove, 1, 1, 0, 1},
        {"time-out", 60, [](Game& g, GameType) { g.h.runFor(62.0f, 0.1f); ASSERT_TRUE(g.play().youLose); }, 1, 0, 1, 0},
        {"home mid-round", 120,
         [](Game& g, GameType) {
             g.h.tap(g.h.object("Home Button"));
             g.h.runFor(1.0f);
             ASSERT_EQ(g.h.scene().buildIndex(), 0);
         },
         1, 0, 0, 0},
        {"restart mid-round", 120,
         [](Game& g, GameType) {
             g.h.tap(g.h.object("Pause Button"));
             g.h.tap(g.h.object("Restart Button"));
             g.h.frames(3);
         },
         2, 0, 0, 0},  // the round left and the one begun again, not yet finished
        {"offline, then the time runs out", 60,
         [](Game& g, GameType) {
             // The last 70 seconds alone outlast the 60-second limit, so the time-out comes
             // whether or not the clock ran during the 5 offline.
             g.h.platform.reach = engine::Reachability::NotReachable;
             g.h.runFor(5.0f, 0.1f);
             g.h.platform.reach = engine::Reachability::ViaLocalAreaNetwork;
             g.h.runFor(70.0f, 0.1f);
             ASSERT_TRUE(g.play().youLose);
         },
         1, 0, 1, 0},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        // A new Game for each ending keeps one ending's figures out of the next one's counts.
        Game game(300 + static_cast<int>(mode));
        game.start(mode, ending.limit);
        game.h.frames(3);
        ending.play(game, mode);
        game.h.frames(2);
        const ModeStatistics f = figuresOf(game, mode);
        EXPECT_EQ(f.played, ending.played);
        EXPECT_EQ(f.won, ending.won);
        EXPECT_EQ(f.lost, ending.lost);
        EXPECT_EQ(f.streak, ending.streak);
        // With a single win on record, the totals and the fastest time must equal that round's own
        // moves and clock, which can still be read from its scene.
        if (ending.won) {
            EXPECT_EQ(f.winMoves, game.h.object("RoundTools").get<quartet::RoundTools>()->moves());
            EXPECT_GT(f.winMoves, 0);
            EXPECT_NEAR(f.fastestWin, game.timer().timespend, 1e-4f);
        }
        for (GameType other : kModes) {
            if (other != mode) {
                EXPECT_EQ(figuresOf(game, other).played, 0) << "counted in its own mode only";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllModes, RoundStatisticsTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return modeName(info.param); });

TEST(RoundStatistics, AStreakGrowsWithWinsAndEndsWhenARoundIsLeft) {
    // One Game serves all three rounds, because the streak lives in its store: two wins bring it
    // to 2, and the round left unfinished drops it to 0 while bestStreak keeps the 2.
    Game game(77);
    for (int round = 0; round < 2; ++round) {
        game.start(GameType::Normal, 120);
        game.h.frames(3);
        winWithOneMove(game, GameType::Normal);
    }
    EXPECT_EQ(figuresOf(game, GameType::Normal).streak, 2);
    game.start(GameType::Normal, 120);  // begun, then left by loading another scene
    game.h.frames(3);
    game.h.load(0);
    game.h.frames(2);
    const ModeStatistics f = figuresOf(game, GameType::Normal);
    EXPECT_EQ(f.played, 3);
    EXPECT_EQ(f.won, 2);
    EXPECT_EQ(f.streak, 0);
    EXPECT_EQ(f.bestStreak, 2);
}

// However a round is left before its end, it keeps the time it ran and the
// hints it took, still as played and not won.
TEST(RoundStatistics, ARoundLeftUnfinishedKeepsItsTimeAndHints) {
    struct Leaving {
        const char* name;
        std::function<void(Game&)> leave;
        int played;  // Restart begins the next round at once
    };
    // The last two ways run no frame after the call, so the figures must already be stored when
    // endScene or setAway returns.
    const Leaving ways[] = {
        {"Home",
         [](Game& g) {
             g.h.tap(g.h.object("Home Button"));
             g.h.runFor(1.0f);
             ASSERT_EQ(g.h.scene().buildIndex(), 0);
         },
         1},
        {"Restart",
         [](Game& g) {
             g.h.tap(g.h.object("Pause Button"));
             g.h.tap(g.h.object("Restart Button"));
             g.h.frames(3);
         },
         2},
        {"closing the game", [](Game& g) { g.h.engine.endScene(); }, 1},
        {"the window hidden, then closed without a frame", [](Game& g) { g.h.engine.setAway(true); }, 1},
    };
    for (const Leaving& way : ways) {
        SCOPED_TRACE(way.name);
        Game game(41);
        game.start(GameType::Normal, 120);
        game.h.runFor(4.0f, 0.1f);
        game.h.tap(game.h.object("Hint Button"));
        game.h.runFor(3.0f, 0.1f);
        // Read before leaving, as the scene and its timer may be gone afterwards. 4 and 3 seconds
        // of play make about 7, so 6.5 leaves room for rounding.
        const float ran = game.timer().timespend;
        ASSERT_EQ(game.h.object("RoundTools").get<quartet::RoundTools>()->hints(), 1);
        ASSERT_GT(ran, 6.5f);
        way.leave(game);
        const ModeStatistics f = figuresOf(game, GameType::Normal);
        EXPECT_EQ(f.played, way.played);
        EXPECT_EQ(f.won, 0);
        EXPECT_EQ(f.lost, 0);
        // Restart's second round has taken no hint, so the total stays at 1 there too.
        EXPECT_EQ(f.hints, 1);
        // The clock runs on until the scene goes (Home waits for its click's sound).
        EXPECT_GE(f.secondsPlayed, ran - 1e-3f);
        EXPECT_LT(f.secondsPlayed, ran + 1.0f);
    }
}

// A round that is hidden and then finished counts its whole time once, not
// the part before the look away again.
TEST(RoundStatistics, LookingAwayMidRoundThenWinningCountsTheRoundOnce) {
    Game game(42);
    game.start(GameType::Normal, 120);
    game.h.runFor(2.0f, 0.1f);
    // Going away already stores the round as played, as the test above shows. The win must then
    // replace that entry: adding to it would give two rounds played and count the first 2 seconds
    // twice.
    game.h.engine.setAway(true);
    game.h.engine.setAway(false);
    // Coming back leaves the round paused, so it has to be continued before a ball can be moved.
    game.h.tap(game.h.object("Continue Button"));
    game.h.frames(3);
    winWithOneMove(game, GameType::Normal);
    game.h.frames(2);
    const ModeStatistics f = figuresOf(game, GameType::Normal);
    EXPECT_EQ(f.played, 1);
    EXPECT_EQ(f.won, 1);
    EXPECT_EQ(f.streak, 1);
    // The only round was also won, so the time played and the time spent on wins both equal its
    // clock.
    EXPECT_NEAR(f.secondsPlayed, game.timer().timespend, 1e-4f);
    EXPECT_NEAR(f.winSeconds, game.timer().timespend, 1e-4f);
}

TEST(RoundStatistics, DamagedStoredFiguresAreReadSafelyAndSaidOnce) {
    Game game(5);
    // Four kinds of damage at once: a negative count, more wins than rounds played, a time that is
    // not a number, and text in place of a count.
    game.h.store.setInt("Stats1.Played", -4);
    game.h.store.setInt("Stats1.Won", 900);
    game.h.store.setFloat("Stats1.FastestWin", std::nanf(""));
    game.h.store.setString("Stats1.Lost", "lots");  // text where a number belongs reads as none
    int complaints = 0;
    const ModeStatistics f =
        quartet::keys::readStatistics(game.h.store, "1", [&](const std::string&) { ++complaints; });
    // The whole set reads as empty, and the four bad values together raise one complaint, not one
    // each.
    EXPECT_EQ(f, ModeStatistics{});
    EXPECT_EQ(complaints, 1);
    EXPECT_FLOAT_EQ(game.h.store.getFloat("1TimeRecord2min"), 0.0f);
}

TEST(RoundStatistics, ResetLeavesTheBestTimesAlone) {
    Game game(6);
    // The best time's key also begins with the mode's "1", and "Time" is the chosen limit; neither
    // belongs to the statistics, so the reset must pass over both.
    game.h.store.setFloat("1TimeRecord2min", 42.5f);
    game.h.store.setInt("Time", 120);
    // A counted win gives the reset something to remove; with an empty store the check for empty
    // figures would pass by itself.
    quartet::keys::writeStatistics(game.h.store, "1", quartet::countRound({}, quartet::RoundEnd::Won, 42.5f, 9, 0));
    quartet::keys::resetStatistics(game.h.store, "1");
    EXPECT_EQ(figuresOf(game, GameType::Normal), ModeStatistics{});
    EXPECT_FLOAT_EQ(game.h.store.getFloat("1TimeRecord2min"), 42.5f);
    EXPECT_EQ(game.h.store.getInt("Time"), 120);
}

}  // namespace
}  // namespace scene_tests
