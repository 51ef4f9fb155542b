#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/board_reader.h"
#include "game/fewest_moves.h"
#include "game/move_planner.h"
#include "game/result_line.h"
#include "game/round_tools.h"
#include "platform/ads.h"
#include "scene_test_support.h"
#include "scenes/layout.h"

namespace scene_tests {
namespace {

using engine::GameObject;
using engine::Vec3;
using quartet::RoundTools;

constexpr float kPointerStep = 25.0f;  // world units per frame: an unhurried finger

RoundTools& toolsOf(const Game& game) { return *game.h.object("RoundTools").get<RoundTools>(); }

// What the rules and the outcome can see of a board: where every ball
// stands, the slot record and the group flags.
struct BoardSeen {
    std::vector<std::pair<float, float>> balls;
    std::vector<std::string> slots;
    std::vector<bool> flags;
    bool operator==(const BoardSeen&) const = default;
};

BoardSeen seen(const Game& game) {
    BoardSeen out;
    for (const GameObject* ball : game.balls()) out.balls.push_back({ball->position().x, ball->position().y});
    const auto& play = game.play();
    for (const auto& group : play.ABCDBalls)
        for (const auto& slot : group.abcdBalls) out.slots.push_back(slot ? slot->name() : "-");
    out.flags = {play.correct, play.correct1, play.correct2, play.correct3};
    return out;
}

// The planner's next move for the board as it stands, as world points of its route.
struct Drag {
    GameObject* ball = nullptr;
    std::vector<Vec3> route;
};

Drag plannedDrag(const Game& game) {
    const auto board = quartet::readBoard(game.h.scene());
    if (!board) throw std::runtime_error("no board to read");
    const auto plan = quartet::planner::planMoves(board->board);
    if (!plan || plan->empty()) throw std::runtime_error("no plan");
    Drag drag;
    drag.ball = board->balls[plan->front().ball];
    for (int cell : plan->front().route) drag.route.push_back(board->cells[cell]->position());
    return drag;
}

// A finger on the ball, along the route cell by cell, lifted on the last.
void dragAlong(Game& game, const std::vector<Vec3>& route) {
    game.h.press(route.front());
    for (std::size_t i = 1; i < route.size(); ++i) game.h.glide(route[i - 1], route[i], kPointerStep);
    game.h.frames(2);
    game.h.release(route.back());
    game.h.frames(3);  // the slot record follows at the next physics steps
}

void tapUndo(Game& game) {
    game.h.tap(game.h.object("Undo Button"));
    game.h.frames(3);
}

bool undoLooksEnabled(const Game& game) {
    return game.h.object("Undo Button").get<engine::Button>()->interactable;
}

class RoundToolsTest : public ::testing::TestWithParam<GameType> {
protected:
    GameType mode() const { return GetParam(); }
    void start(Game& game, int limit = 120) const {
        game.start(mode(), limit);
        game.h.frames(3);
    }
};

// The three kinds of drag a player makes, each followed by the Undo button.
TEST_P(RoundToolsTest, OnlyADragThatChangesCellCountsAndUndoTakesExactlyThatBack) {
    Game game(40 + static_cast<int>(mode()));
    start(game);
    RoundTools& tools = toolsOf(game);
    const BoardSeen dealt = seen(game);
    EXPECT_EQ(tools.moves(), 0);
    EXPECT_FALSE(undoLooksEnabled(game)) << "nothing to undo at the start";
    tapUndo(game);
    EXPECT_EQ(seen(game), dealt);

    const Drag next = plannedDrag(game);
    ASSERT_GE(next.route.size(), 2u);
    struct Case {
        const char* what;
        std::vector<Vec3> route;
        int moves;
    };
    const Case cases[] = {
        {"a press without a move", {next.route.front()}, 0},
        {"a drag back to its own cell", {next.route[0], next.route[1], next.route[0]}, 0},
        {"a move", next.route, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dragAlong(game, c.route);
        EXPECT_EQ(tools.moves(), c.moves);
        EXPECT_EQ(game.h.object("Moves Text").get<engine::TextLabel>()->text, "Moves " + std::to_string(c.moves));
        EXPECT_EQ(undoLooksEnabled(game), c.moves > 0);
        tapUndo(game);
        EXPECT_EQ(tools.moves(), 0);
        EXPECT_EQ(seen(game), dealt) << "every ball, slot and flag as dealt";
    }
    EXPECT_TRUE(game.timer().usingTimer) << "the clock ran throughout";
}

// Recorded before each of a run of moves, the board comes back move by move.
TEST_P(RoundToolsTest, UndoingARunOfMovesPassesBackThroughEveryBoardBeforeThem) {
    Game game(60 + static_cast<int>(mode()));
    start(game);
    RoundTools& tools = toolsOf(game);
    std::vector<BoardSeen> before;
    for (int i = 0; i < 6; ++i) {
        before.push_back(seen(game));
        dragAlong(game, plannedDrag(game).route);
        ASSERT_EQ(tools.moves(), i + 1);
    }
    const float clockBefore = game.timer().timespend;
    while (!before.empty()) {
        tapUndo(game);
        EXPECT_EQ(seen(game), before.back()) << "after undoing move " << before.size();
        EXPECT_EQ(tools.moves(), static_cast<int>(before.size()) - 1);
        before.pop_back();
    }
    EXPECT_GT(game.timer().timespend, clockBefore) << "the clock keeps running";
    EXPECT_FALSE(undoLooksEnabled(game));
}

// Held, paused, offline: refused and disabled, and the move stays to undo later.
TEST_P(RoundToolsTest, UndoIsRefusedWhileABallIsHeldOrTheBoardIsHidden) {
    Game game(80 + static_cast<int>(mode()));
    start(game);
    RoundTools& tools = toolsOf(game);
    dragAlong(game, plannedDrag(game).route);
    ASSERT_EQ(tools.moves(), 1);

    {
        SCOPED_TRACE("held");
        const Drag other = plannedDrag(game);
        game.h.press(other.route.front());
        EXPECT_FALSE(undoLooksEnabled(game));
        EXPECT_EQ(tools.undoRefusal(), "a ball is held");
        const BoardSeen holding = seen(game);
        tools.Undo();  // as a key would ask
        game.h.frames(3);
        EXPECT_EQ(seen(game), holding);
        game.h.release(other.route.front());
        game.h.frames(2);
    }
    {
        SCOPED_TRACE("paused");
        game.h.tap(game.h.object("Pause Button"));
        ASSERT_TRUE(game.play().pause);
        EXPECT_FALSE(undoLooksEnabled(game));
        tools.Undo();
        game.h.frames(3);
        EXPECT_EQ(tools.moves(), 1);
        game.h.tap(game.h.object("Continue Button"));
        game.h.frames(2);
    }
    {
        SCOPED_TRACE("offline");
        game.h.platform.reach = engine::Reachability::NotReachable;
        game.h.frames(3);
        ASSERT_TRUE(game.play().pause);
        EXPECT_FALSE(undoLooksEnabled(game));
        tools.Undo();
        game.h.frames(3);
        EXPECT_EQ(tools.moves(), 1);
        game.h.platform.reach = engine::Reachability::ViaLocalAreaNetwork;
        game.h.frames(3);
    }
    EXPECT_TRUE(undoLooksEnabled(game));
    tapUndo(game);
    EXPECT_EQ(tools.moves(), 0);
}

TEST_P(RoundToolsTest, AfterTheWinNothingIsTakenBackAndTheMessageCountsTheMoves) {
    Game game(100 + static_cast<int>(mode()));
    start(game);
    RoundTools& tools = toolsOf(game);
    for (int i = 0; i < 60 && !game.play().youWin; ++i) dragAlong(game, plannedDrag(game).route);
    ASSERT_TRUE(game.play().youWin);
    const int moves = tools.moves();
    const BoardSeen won = seen(game);
    EXPECT_FALSE(undoLooksEnabled(game));
    EXPECT_EQ(tools.undoRefusal(), "the round is over");
    tools.Undo();
    game.h.frames(3);
    EXPECT_EQ(seen(game), won);
    EXPECT_TRUE(game.play().youWin);
    EXPECT_EQ(game.h.object("Result Moves Text").get<engine::TextLabel>()->text,
              quartet::resultLine(moves, tools.par(), tools.bestKnown()));
    EXPECT_TRUE(game.h.object("Result Moves Text").activeInHierarchy());
}

// --- restart and play again ------------------------------------------------------

std::vector<std::string> ballsByCell(const Game& game) {
    // Each cell's ball as colour and number, cells in their scene order.
    std::vector<std::string> out;
    for (const auto& group : game.play().ABCD)
        for (const auto& cell : group.abcd) {
            std::string here = "-";
            for (const GameObject* ball : game.balls()) {
                if (std::abs(ball->position().x - cell->position().x) < 0.5f &&
                    std::abs(ball->position().y - cell->position().y) < 0.5f) {
                    const auto& m = moveOf(*ball);
                    here = std::to_string(static_cast<int>(m.color)) + "/" + std::to_string(m.number);
                }
            }
            out.push_back(std::to_string(cell->position().x) + "," + std::to_string(cell->position().y) + ":" + here);
        }
    return out;
}

TEST_P(RoundToolsTest, RestartDealsTheSameBoardWithAFullClockAndReportsNoRound) {
    Game game(120 + static_cast<int>(mode()));
    start(game, 60);
    const auto dealt = ballsByCell(game);
    for (int i = 0; i < 3; ++i) dragAlong(game, plannedDrag(game).route);
    game.h.runFor(4.0f);
    ASSERT_NE(ballsByCell(game), dealt);
    const int reported = quartet::ADS::pacing(game.h.engine).adsCounter;

    game.h.tap(game.h.object("Pause Button"));
    game.h.tap(game.h.object("Restart Button"));
    game.h.frames(3);
    EXPECT_EQ(ballsByCell(game), dealt) << "the same shuffle and the same spawns";
    EXPECT_EQ(toolsOf(game).moves(), 0);
    EXPECT_FALSE(game.play().pause);
    EXPECT_LT(game.timer().timespend, 0.1f);
    EXPECT_FLOAT_EQ(game.timer().timeStamp(), 60.0f) << "a full clock";
    EXPECT_EQ(game.h.store.getInt("Time"), 60);
    EXPECT_EQ(quartet::ADS::pacing(game.h.engine).adsCounter, reported) << "an interrupted round is not reported";

    // Restart again from the loss: still the board first dealt.
    game.h.runFor(62.0f, 0.1f);
    ASSERT_TRUE(game.play().youLose);
    game.h.tap(game.h.object("Restart Lost"));
    game.h.frames(3);
    EXPECT_EQ(ballsByCell(game), dealt);
    EXPECT_FALSE(game.play().youLose);
}

TEST_P(RoundToolsTest, PlayAgainDealsANewBoardOfTheModeAtTheStoredLimit) {
    Game game(140 + static_cast<int>(mode()));
    start(game, 180);
    const auto dealt = ballsByCell(game);
    for (int i = 0; i < 60 && !game.play().youWin; ++i) dragAlong(game, plannedDrag(game).route);
    ASSERT_TRUE(game.play().youWin);
    const int reported = quartet::ADS::pacing(game.h.engine).adsCounter;
    game.h.tap(game.h.object("Play Again Won"));
    game.h.frames(3);
    EXPECT_EQ(game.h.scene().buildIndex(), buildIndexOf(mode()));
    EXPECT_EQ(game.play().gameType, mode());
    EXPECT_FALSE(game.play().youWin);
    EXPECT_EQ(toolsOf(game).moves(), 0);
    EXPECT_FLOAT_EQ(game.timer().timeStamp(), 180.0f);
    EXPECT_NE(ballsByCell(game), dealt) << "a new board";
    EXPECT_EQ(quartet::ADS::pacing(game.h.engine).adsCounter, reported) << "the win was reported once, before";
}

INSTANTIATE_TEST_SUITE_P(AllModes, RoundToolsTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return modeName(info.param); });

// The pause button looks as live as it is: on while the round runs, off once
// it is lost or won (a finished round refuses the pause), on again for the
// round a restart deals.
TEST(RoundToolsPause, ThePauseButtonIsSwitchedOffOnceTheRoundIsOver) {
    Game game(61);
    game.start(GameType::Normal, 31);
    game.h.frames(3);
    const auto pauseLooksEnabled = [&game] {
        return game.h.object("Pause Button").get<engine::Button>()->interactable;
    };
    EXPECT_TRUE(pauseLooksEnabled()) << "running";

    game.h.runFor(32.0f, 0.1f);
    ASSERT_TRUE(game.play().youLose);
    EXPECT_FALSE(pauseLooksEnabled()) << "lost";
    game.h.tap(game.h.object("Pause Button"));
    EXPECT_FALSE(game.play().pause);

    game.h.tap(game.h.object("Restart Lost"));
    game.h.frames(3);
    ASSERT_FALSE(game.play().youLose);
    EXPECT_TRUE(pauseLooksEnabled()) << "restarted";

    for (int i = 0; i < 60 && !game.play().youWin; ++i) dragAlong(game, plannedDrag(game).route);
    ASSERT_TRUE(game.play().youWin);
    EXPECT_FALSE(pauseLooksEnabled()) << "won";
}

// A lost round's card says how far the player came: the moves made against
// the board's par, as the won card does.
TEST(RoundToolsLost, TheLostCardCountsTheMovesAgainstThePar) {
    Game game(62);
    game.start(GameType::Math, 31);
    game.h.frames(3);
    for (int i = 0; i < 2; ++i) dragAlong(game, plannedDrag(game).route);
    game.h.runFor(32.0f, 0.1f);
    ASSERT_TRUE(game.play().youLose);
    const RoundTools& tools = toolsOf(game);
    ASSERT_EQ(tools.moves(), 2);
    const GameObject& line = game.h.object("Result Moves Lost Text");
    EXPECT_TRUE(line.activeInHierarchy());
    EXPECT_EQ(line.get<engine::TextLabel>()->text, quartet::resultLine(2, tools.par(), tools.bestKnown()));
    EXPECT_NE(line.get<engine::TextLabel>()->text.find("2 moves"), std::string::npos);
}

// After a thirty-second round Play again is the rewarded entry, with the
// menu's rules: off while no video is ready, with the reason shown.
TEST(RoundToolsThirtySeconds, PlayAgainGoesThroughTheRewardedVideo) {
    Game game(7);
    game.h.ads.ready["rewardedVideo"] = false;
    game.start(GameType::Normal, 31);
    game.h.frames(2);
    game.h.runFor(33.0f, 0.1f);
    ASSERT_TRUE(game.play().youLose);
    GameObject& again = game.h.object("Play Again Lost");
    ASSERT_TRUE(again.activeInHierarchy());
    EXPECT_FALSE(again.get<engine::Button>()->interactable);
    EXPECT_TRUE(game.h.object("Play Again Video Missing Lost").activeSelf());
    game.h.tap(again);
    EXPECT_TRUE(game.h.ads.shown.empty());
    EXPECT_TRUE(game.play().youLose) << "nothing started";

    game.h.ads.ready["rewardedVideo"] = true;
    game.h.frames(2);
    EXPECT_TRUE(again.get<engine::Button>()->interactable);
    game.h.tap(again);
    ASSERT_EQ(game.h.ads.shown.size(), 1u);
    EXPECT_EQ(game.h.ads.shown.back(), "rewardedVideo");
    ASSERT_TRUE(game.h.ads.finish(engine::ShowResult::Finished));
    game.h.frames(3);
    EXPECT_FALSE(game.play().youLose) << "a new round";
    EXPECT_EQ(game.h.store.getInt("Time"), 31);
    EXPECT_FLOAT_EQ(game.timer().timeStamp(), 31.0f);
}

// --- the hint ------------------------------------------------------------------

bool neighbours(Vec3 a, Vec3 b) {
    const float dx = std::abs(a.x - b.x), dy = std::abs(a.y - b.y);
    const float pitch = quartet::scenes::layout::kPitch;
    return (dx < 1.0f && std::abs(dy - pitch) < 1.0f) || (dy < 1.0f && std::abs(dx - pitch) < 1.0f);
}

// Frames until the round's par search has ended (its job runs in slices
// between the harness's frames).
bool waitForPar(Game& game, int frames = 20000) {
    for (int i = 0; i < frames; ++i) {
        if (toolsOf(game).parSettled()) return true;
        game.h.frame();
    }
    return false;
}

// The hint's route as world points.
std::vector<Vec3> routeOf(const quartet::HintShown& hint) {
    std::vector<Vec3> out;
    for (const auto& cell : hint.route) out.push_back(cell->position());
    return out;
}

// Per mode, two seeds whose boards the search proves in well under a second
// of searching (many Math boards take far longer), so these tests wait on
// no slow proof.
constexpr std::uint64_t kQuickParSeeds[][2] = {{160, 180}, {161, 181}, {162, 182}, {87, 161}};

TEST_P(RoundToolsTest, AHintIsTheFirstMoveOfAShortestPlanAndCostsFiveSeconds) {
    Game game(kQuickParSeeds[static_cast<int>(mode())][0]);
    start(game, 300);
    ASSERT_TRUE(waitForPar(game));
    RoundTools& tools = toolsOf(game);
    const auto board = quartet::readBoard(game.h.scene());
    ASSERT_TRUE(board);
    const quartet::planner::Par dealt = quartet::planner::fewestMoves(board->board);
    ASSERT_EQ(dealt.kind, quartet::planner::Par::Kind::Proven);
    EXPECT_EQ(tools.par(), dealt.moves);
    const float before = game.timer().timespend;

    game.h.tap(game.h.object("Hint Button"));
    ASSERT_TRUE(tools.hintShown().has_value());
    const quartet::HintShown hint = *tools.hintShown();
    ASSERT_GE(hint.route.size(), 2u);
    EXPECT_EQ(hint.ball.get()->position().x, hint.route.front()->position().x);
    EXPECT_EQ(hint.ball.get()->position().y, hint.route.front()->position().y);
    for (std::size_t i = 1; i < hint.route.size(); ++i) {
        EXPECT_TRUE(neighbours(hint.route[i - 1]->position(), hint.route[i]->position())) << "step " << i;
        for (const GameObject* ball : game.balls())
            EXPECT_FALSE(std::abs(ball->position().x - hint.route[i]->position().x) < 0.5f &&
                         std::abs(ball->position().y - hint.route[i]->position().y) < 0.5f)
                << "the route crosses only free cells";
    }
    // The tap's frames ran the clock too; the hint's five seconds come on top.
    EXPECT_GE(game.timer().timespend - before, RoundTools::kHintCost);
    EXPECT_LT(game.timer().timespend - before, RoundTools::kHintCost + 0.2f);
    EXPECT_EQ(tools.hints(), 1);
    EXPECT_EQ(game.h.object("Hints Text").get<engine::TextLabel>()->text, "Hints 1");
    EXPECT_TRUE(game.h.object("Hint Ball Mark").activeSelf());
    EXPECT_TRUE(game.h.object("Hint Route Mark 1").activeSelf());
    EXPECT_EQ(game.h.object("Hint Route Mark " + std::to_string(hint.route.size())).activeSelf(), false)
        << "one mark per cell after the ball's own";

    // Gone after two seconds; following it is an ordinary move, and one
    // that leaves the board a move nearer its par.
    game.h.runFor(RoundTools::kHintShownFor + 0.1f);
    EXPECT_FALSE(tools.hintShown().has_value());
    EXPECT_FALSE(game.h.object("Hint Ball Mark").activeSelf());
    dragAlong(game, routeOf(hint));
    EXPECT_EQ(tools.moves(), 1);
    const auto after = quartet::readBoard(game.h.scene());
    ASSERT_TRUE(after);
    const quartet::planner::Par left = quartet::planner::fewestMoves(after->board);
    ASSERT_EQ(left.kind, quartet::planner::Par::Kind::Proven);
    EXPECT_EQ(left.moves, dealt.moves - 1);
}

// A player who takes every hint from the start wins in exactly par moves,
// and the win message says so.
TEST_P(RoundToolsTest, FollowingEveryHintWinsInParMoves) {
    Game game(kQuickParSeeds[static_cast<int>(mode())][1]);
    start(game, 300);
    ASSERT_TRUE(waitForPar(game));
    RoundTools& tools = toolsOf(game);
    const int par = tools.par();
    ASSERT_GT(par, 0) << "the search proves this board's par";
    for (int i = 0; i < par + 5 && !game.play().youWin; ++i) {
        game.h.tap(game.h.object("Hint Button"));
        ASSERT_TRUE(tools.hintShown().has_value()) << "hint " << i + 1;
        dragAlong(game, routeOf(*tools.hintShown()));
    }
    ASSERT_TRUE(game.play().youWin);
    EXPECT_EQ(tools.moves(), par);
    EXPECT_EQ(game.h.object("Result Moves Text").get<engine::TextLabel>()->text,
              std::to_string(par) + " moves \u00B7 par " + std::to_string(par));
}

// A search stopped short, by its time or by the boards it may hold,
// settles for its best plan: "best known", no par, and the hints follow
// that plan to a win.
struct CutShort {
    const char* name;
    std::chrono::milliseconds limit;
    std::size_t stateCap;
    friend void PrintTo(const CutShort& c, std::ostream* out) { *out << c.name; }
};

class RoundToolsCutShort : public ::testing::TestWithParam<CutShort> {};

TEST_P(RoundToolsCutShort, SaysBestKnownAndTheHintsStillWin) {
    Game game(5);
    game.start(GameType::Colors2, 300);
    toolsOf(game).parSearchLimit = GetParam().limit;
    toolsOf(game).parStateCap = GetParam().stateCap;
    ASSERT_TRUE(waitForPar(game));
    RoundTools& tools = toolsOf(game);
    EXPECT_EQ(tools.par(), 0);
    const int best = tools.bestKnown();
    ASSERT_GT(best, 0);
    EXPECT_EQ(game.h.object("Result Moves Text").get<engine::TextLabel>()->text,
              "0 moves \u00B7 best known " + std::to_string(best));
    for (int i = 0; i < best + 5 && !game.play().youWin; ++i) {
        game.h.tap(game.h.object("Hint Button"));
        ASSERT_TRUE(tools.hintShown().has_value()) << "hint " << i + 1;
        dragAlong(game, routeOf(*tools.hintShown()));
    }
    EXPECT_TRUE(game.play().youWin);
    EXPECT_LE(tools.moves(), best);
}

// Seed 5's Colors2 board needs tens of thousands of boards to be proven.
INSTANTIATE_TEST_SUITE_P(RoundToolsPar, RoundToolsCutShort,
                         ::testing::Values(CutShort{"NoTime", std::chrono::milliseconds(0), 8'000'000},
                                           CutShort{"NoRoom", std::chrono::seconds(10), 500}),
                         [](const auto& info) { return std::string(info.param.name); });

// The win line's words: a proven par by name, an unproven plan as the best known.
TEST(RoundToolsPar, TheResultLineNamesOnlyAProvenMinimumPar) {
    struct Case {
        int moves, par, bestKnown;
        const char* line;
    };
    for (const Case& c : {Case{14, 12, 0, "14 moves \u00B7 par 12"}, Case{14, 0, 13, "14 moves \u00B7 best known 13"},
                          Case{11, 11, 0, "11 moves \u00B7 par 11"}, Case{1, 0, 0, "1 move"}, Case{0, 0, 0, "0 moves"}})
        EXPECT_EQ(quartet::resultLine(c.moves, c.par, c.bestKnown), c.line) << c.moves << "/" << c.par << "/" << c.bestKnown;
}

TEST(RoundToolsHint, RefusedWithFiveSecondsLeftAndGoneAtTheNextPress) {
    Game game(9);
    game.start(GameType::Normal, 60);
    game.h.frames(3);
    RoundTools& tools = toolsOf(game);
    GameObject& hintButton = game.h.object("Hint Button");

    game.h.tap(hintButton);
    ASSERT_TRUE(tools.hintShown().has_value());
    game.h.press(plannedDrag(game).route.front());
    game.h.frame();
    EXPECT_FALSE(tools.hintShown().has_value()) << "the next press ends it";
    game.h.release(plannedDrag(game).route.front());

    // Just over five seconds left: allowed; five or less: refused and disabled.
    quartet::Timer& clock = game.timer();
    clock.timespend = clock.timeStamp() - 5.05f;
    EXPECT_EQ(tools.hintRefusal(), "");
    clock.timespend = clock.timeStamp() - 5.0f;
    EXPECT_EQ(tools.hintRefusal(), "five seconds or less are left");
    game.h.frame();
    EXPECT_FALSE(hintButton.get<engine::Button>()->interactable);
    std::string why;
    const float spent = clock.timespend;
    EXPECT_FALSE(tools.Hint(why).has_value());
    EXPECT_EQ(why, "five seconds or less are left");
    EXPECT_EQ(clock.timespend, spent);
    EXPECT_EQ(tools.hints(), 1);
}

}  // namespace
}  // namespace scene_tests
