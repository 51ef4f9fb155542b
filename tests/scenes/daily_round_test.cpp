#include <gtest/gtest.h>

#include <map>
#include <string>

#include "build_settings.h"
#include "game/daily_round.h"
#include "game/daily_store.h"
#include "game/round_tools.h"
#include "menu/the_play_buttons.h"
#include "game/time_util.h"
#include "scene_test_support.h"
#include "services/statistics_keys.h"

namespace scene_tests {
namespace {

using engine::Vec3;
using quartet::CalendarDate;

constexpr CalendarDate kChristmas{2026, 12, 25};

// The board as dealt, cell by cell in the authored order: the shuffle place
// each cell took, then the ball resting on it (its colour's value, or its
// number). The same text on every build means the same board for every player.
std::string boardOf(const Game& game) {
    std::string text;
    for (int g = 0; g < 4; ++g) {
        if (g > 0) text += " | ";
        for (int p = 0; p < 4; ++p) {
            const engine::GameObject& cell = *game.play().ABCD[g].abcd[p];
            text += (p > 0 ? " " : "") + std::to_string(cell.findInChildren<quartet::CorrectPos>()->Panel);
            const engine::GameObject* ball = game.play().theBalls[g].balls[p].get();
            if (!ball) {
                text += "-";
                continue;
            }
            const quartet::Move& move = moveOf(*ball);
            text += move.number > 0 ? "n" + std::to_string(move.number) : "c" + std::to_string(static_cast<int>(move.color));
        }
    }
    return text;
}

std::string dailyBoard(GameType mode, CalendarDate date, std::uint64_t seed) {
    Game game(seed);
    quartet::chooseDaily(game.h.engine, mode, date);
    game.start(mode, 120);
    game.h.frames(2);
    return boardOf(game);
}

// The boards of 2026-12-25, as this test found them on the desktop build;
// the web build runs this same test under node.
TEST(DailyBoard, TheDateAndModeDealOneBoardOnEveryBuild) {
    struct Case {
        GameType mode;
        const char* board;
    };
    const Case cases[] = {
        {GameType::Normal, "0c1 1c3 2c1 3c3 | 0c2 1c2 2c1 3c1 | 0c3 1c3 2c0 3c0 | 0c0 1c2 2c2 3c0"},
        {GameType::Colors, "0c3 1c3 2c3 3c3 | 0c1 1c1 2c0 3c2 | 0c2 1c1 2c2 3c0 | 0c0 1c1 2c2 3c0"},
        {GameType::Colors2, "0c0 1c2 2c3 3c2 | 2c0 3c3 0c1 1c0 | 2c1 1c1 3c3 0c0 | 1c3 0c2 3c2 2c1"},
        {GameType::Math, "0n22 1n20 2n10 3n16 | 0n7 1n5 2n2 3n24 | 0n25 1n21 2n19 3n4 | 0n6 1n1 2n9 3n17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(modeName(c.mode));
        EXPECT_EQ(dailyBoard(c.mode, kChristmas, 1), c.board);
        // Whatever the player's own draws were before.
        EXPECT_EQ(dailyBoard(c.mode, kChristmas, 987654321), c.board);
        EXPECT_NE(dailyBoard(c.mode, {2026, 12, 26}, 1), c.board);
    }
}

TEST(DailyBoard, TheDayDoesNotTakeThePlayersOwnDraws) {
    // After the day's board is dealt the roulette draws as if no daily had
    // been played: the daily seed must not make the next limit predictable.
    Game daily(77);
    quartet::chooseDaily(daily.h.engine, GameType::Normal, kChristmas);
    daily.start(GameType::Normal, 120);
    daily.h.frames(2);
    engine::Random untouched(77);
    EXPECT_EQ(daily.h.engine.random().next(), untouched.next());

    // Another mode's scene is no daily round: it deals from the player's draws.
    Game other(77);
    quartet::chooseDaily(other.h.engine, GameType::Math, kChristmas);
    other.start(GameType::Normal, 120);
    other.h.frames(2);
    Game plain(77);
    plain.start(GameType::Normal, 120);
    plain.h.frames(2);
    EXPECT_EQ(boardOf(other), boardOf(plain));
}

void loseOnTime(Game& game, GameType) {
    game.h.runFor(123.0f, 0.1f);
    ASSERT_TRUE(game.play().youLose);
}

struct Menu {
    explicit Menu(Game& g) : game(g) {}
    Game& game;

    void open() {
        game.h.load(0);
        game.h.frames(3);
    }
    std::string status() { return text("Daily Status Normal"); }
    bool shareShown() { return game.h.object("Share Daily Normal").activeInHierarchy(); }
    void startDaily() {
        game.h.tap(game.h.object("Daily Normal"));
        game.h.frames(3);
        ASSERT_EQ(game.h.scene().buildIndex(), 1);
    }
    std::string text(const std::string& name) { return game.h.object(name).get<engine::TextLabel>()->text; }
};

std::map<std::string, engine::KeyValueStore::Value> storedValues(const Game& game) { return game.h.store.values(); }

TEST(DailyRound, TheFirstFinishIsTheDaysResultAndPlayingAgainChangesNothing) {
    Game game(5);
    game.h.platform.recordShareClass(quartet::build::kShareClass);
    Menu menu(game);
    menu.open();
    EXPECT_EQ(menu.status(), "Daily 2026-12-25: not played yet \u00B7 streak 0");
    EXPECT_FALSE(menu.shareShown());

    menu.startDaily();
    EXPECT_EQ(game.h.store.getInt("Time"), 120);
    EXPECT_EQ(menu.text("Daily Banner"), "Daily 2026-12-25");
    EXPECT_TRUE(game.h.object("Daily Banner").activeInHierarchy());
    EXPECT_EQ(boardOf(game), dailyBoard(GameType::Normal, kChristmas, 1));
    winWithOneMove(game, GameType::Normal);
    game.h.frames(2);
    EXPECT_EQ(menu.text("Daily Note"), "Today's daily result is kept");
    // The board is laid out by hand, so the tools count a move per ball put down.
    const int moves = game.h.object("RoundTools").get<quartet::RoundTools>()->moves();
    const std::string movesText = std::to_string(moves) + " moves";

    const quartet::DailyRecord kept = quartet::keys::readDailyRecord(game.h.store, "1");
    EXPECT_EQ(kept.day, quartet::dayNumber(kChristmas));
    EXPECT_TRUE(kept.result.won);
    EXPECT_EQ(kept.result.moves, moves);
    EXPECT_GT(kept.result.seconds, 0.0f);
    EXPECT_EQ(kept.streak, 1);
    EXPECT_EQ(kept.groupOrder.size(), 4u);
    // As any round: in the statistics and the two-minute best time.
    EXPECT_EQ(quartet::keys::readStatistics(game.h.store, "1").won, 1);
    EXPECT_GT(game.h.store.getFloat("1TimeRecord2min"), 0.0f);

    menu.open();
    const std::string time = quartet::TimeUtil::SecondsToHMS(kept.result.seconds);
    // The board's par joins the kept result once its search has proven it.
    const int par = quartet::keys::readDailyRecord(game.h.store, "1").result.par;
    const std::string parText = par > 0 ? " (par " + std::to_string(par) + ")" : "";
    EXPECT_EQ(menu.status(), "Daily done \u00B7 " + time + " \u00B7 " + movesText + parText + " \u00B7 streak 1");
    ASSERT_TRUE(menu.shareShown());
    game.h.tap(game.h.object("Share Daily Normal"));
    ASSERT_EQ(game.h.platform.shared.size(), 1u);
    EXPECT_EQ(game.h.platform.shared[0].back().rfind("Quartet daily 2026-12-25 \u00B7 Normal \u00B7 " + time + " \u00B7 " + movesText, 0), 0u)
        << game.h.platform.shared[0].back();

    // Again, won and lost: practice, and not one stored value moves.
    const auto before = storedValues(game);
    for (auto play : {winWithOneMove, loseOnTime}) {
        menu.startDaily();
        EXPECT_EQ(menu.text("Daily Banner"), "Daily 2026-12-25 \u00B7 practice");
        EXPECT_EQ(boardOf(game), dailyBoard(GameType::Normal, kChristmas, 1));
        play(game, GameType::Normal);
        game.h.frames(2);
        EXPECT_EQ(menu.text("Daily Note"), "Practice: today's result stands");
        menu.open();
    }
    // Only the limit of the next round, which every daily sets to its own.
    EXPECT_EQ(storedValues(game), before);
}

TEST(DailyRound, RestartAndPlayAgainDealTheDaysBoardAndTheFirstFinishStillCounts) {
    Game game(6);
    Menu menu(game);
    menu.open();
    menu.startDaily();
    const std::string board = boardOf(game);
    game.h.tap(game.h.object("Pause Button"));
    game.h.tap(game.h.object("Restart Button"));
    game.h.frames(3);
    EXPECT_EQ(boardOf(game), board);
    EXPECT_EQ(menu.text("Daily Banner"), "Daily 2026-12-25");
    loseOnTime(game, GameType::Normal);
    game.h.frames(2);
    const quartet::DailyRecord kept = quartet::keys::readDailyRecord(game.h.store, "1");
    EXPECT_FALSE(kept.result.won);
    EXPECT_EQ(kept.day, quartet::dayNumber(kChristmas));
    EXPECT_EQ(kept.streak, 0);

    game.h.tap(game.h.object("Play Again Lost"));
    game.h.frames(3);
    EXPECT_EQ(boardOf(game), board);
    EXPECT_EQ(menu.text("Daily Banner"), "Daily 2026-12-25 \u00B7 practice");

    // The roulette's round after it is no daily.
    menu.open();
    game.h.tap(game.h.object("Play Normal"));
    game.h.runFor(3.0f);
    ASSERT_EQ(game.h.scene().buildIndex(), 1);
    EXPECT_FALSE(game.h.object("Daily Banner").activeSelf());
}

TEST(DailyRound, AClockGoneBackShowsThatDaysBoardAndStoresNothing) {
    Game game(7);
    Menu menu(game);
    menu.open();
    menu.startDaily();
    winWithOneMove(game, GameType::Normal);
    game.h.frames(2);
    const auto before = storedValues(game);

    game.h.platform.today = {2026, 12, 20};
    menu.open();
    EXPECT_EQ(menu.status(), "Daily 2026-12-20: practice, the clock shows an earlier day \u00B7 streak 1");
    menu.startDaily();
    EXPECT_EQ(boardOf(game), dailyBoard(GameType::Normal, {2026, 12, 20}, 1));
    EXPECT_EQ(menu.text("Daily Banner"), "Daily 2026-12-20 \u00B7 practice");
    winWithOneMove(game, GameType::Normal);
    game.h.frames(2);
    EXPECT_EQ(menu.text("Daily Note"), "Practice: an earlier day is never stored");
    EXPECT_EQ(storedValues(game), before);

    // Forward again: the next day keeps the streak, one missed day ends it.
    game.h.platform.today = {2026, 12, 26};
    menu.open();
    EXPECT_EQ(menu.status(), "Daily 2026-12-26: not played yet \u00B7 streak 1");
    game.h.platform.today = {2026, 12, 27};
    menu.open();
    EXPECT_EQ(menu.status(), "Daily 2026-12-27: not played yet \u00B7 streak 0");
}

TEST(DailyRound, AStillDailyRoundRestsAndItsTimeOutOnTheSleepingLoopIsKept) {
    // The clock turns once a second, each turn settling in a few frames.
    constexpr int kMostFramesIn10s = 80;
    Game game(13);
    quartet::chooseDaily(game.h.engine, GameType::Normal, kChristmas);
    game.start(GameType::Normal, 120);
    game.h.frames(3);
    EXPECT_LT(game.h.restFor(10.0), kMostFramesIn10s);
    game.h.restFor(115.0);
    ASSERT_TRUE(game.play().youLose);
    const quartet::DailyRecord kept = quartet::keys::readDailyRecord(game.h.store, "1");
    EXPECT_EQ(kept.day, quartet::dayNumber(kChristmas));
    EXPECT_FALSE(kept.result.won);
    EXPECT_TRUE(game.h.object("Daily Note").activeSelf());
    EXPECT_LT(game.h.restFor(10.0), kMostFramesIn10s);
}

TEST(DailyEntry, ALockedModeOffersNoDailyUntilItIsUnlocked) {
    Game game(8);
    Menu menu(game);
    menu.open();
    game.h.tap(game.h.object("Arrow Right"));
    game.h.frames(3);
    EXPECT_FALSE(game.h.object("Daily Colors").get<engine::Button>()->interactable);
    EXPECT_FALSE(game.h.object("Daily Colors").activeSelf());
    EXPECT_EQ(menu.text("Daily Status Colors"), "Daily: unlock this mode to play it");
    game.h.store.setString("isUnlocked1", "yes");
    menu.open();
    game.h.tap(game.h.object("Arrow Right"));
    game.h.frames(3);
    EXPECT_TRUE(game.h.object("Daily Colors").get<engine::Button>()->interactable);
    EXPECT_TRUE(game.h.object("Daily Colors").activeInHierarchy());
}

TEST(DailyEntry, AClockShowingNoDateADailyCoversOffersNone) {
    Game game(9);
    game.h.platform.today = {1969, 12, 31};
    Menu menu(game);
    menu.open();
    EXPECT_EQ(menu.status(), "Daily: the clock shows no date");
    EXPECT_FALSE(game.h.object("Daily Normal").get<engine::Button>()->interactable);
    // Pressed all the same (a key, a stale press): nothing starts.
    game.h.object("Play Panel Normal").get<quartet::ThePlayButtons>()->DailyButton();
    game.h.frames(3);
    EXPECT_EQ(game.h.scene().buildIndex(), 0);
    EXPECT_FALSE(quartet::chosenDaily(game.h.engine).has_value());
}

}  // namespace
}  // namespace scene_tests
