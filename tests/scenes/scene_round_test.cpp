#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <vector>
#include <set>
#include <string>

#include "engine/keyboard_pointer.h"
#include "engine/visuals.h"
#include "game/ball_looks.h"
#include "scene_test_support.h"
#include "services/stored_keys.h"

namespace scene_tests {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kPointerStep = 25.0f;  // world units per frame: an unhurried finger

bool at(const GameObject& ball, Vec3 place) {
    return ball.position().x == place.x && ball.position().y == place.y;
}

int recordKeysStored(const engine::MemoryStore& store) {
    int count = 0;
    for (const auto& [key, value] : store.values()) count += key.find("TimeRecord") != std::string::npos ? 1 : 0;
    return count;
}

class WholeRound : public ::testing::TestWithParam<GameType> {
protected:
    GameType mode() const { return GetParam(); }

    // A round of this mode solved but for one ball (a different group each
    // mode, its cell beside the cross), which waits on the centre of the cross.
    struct AllButOne {
        int last;
        int panel;
        GameObject* ball;
        Vec3 cross;
    };
    AllButOne solvedButOne(Game& game) const {
        game.start(mode(), 120);
        game.h.frame();
        const auto target = solve(game, mode());
        const int last = static_cast<int>(mode());
        const int panel = innerPanel(game, last);
        GameObject* ball = target[last][panel];
        const Vec3 cross = solveAllButOne(game, target, last, panel);
        game.h.frames(5);
        return {last, panel, ball, cross};
    }
};

// The player has solved all but one ball, left waiting on the parking cell at
// the centre of the cross, and drags it home along the cross.
TEST_P(WholeRound, LastBallDraggedHomeWinsOnTheReleaseFrameAndStoresTheRecord) {
    Game game(100 + static_cast<int>(mode()));
    const auto [last, panel, ball, cross] = solvedButOne(game);
    GameObject& lastBall = *ball;
    const auto& play = game.play();
    const bool flags[4] = {play.correct, play.correct1, play.correct2, play.correct3};
    for (int g = 0; g < 4; ++g) EXPECT_EQ(flags[g], g != last) << "group " << g;
    EXPECT_FALSE(play.youWin);

    // Press on the waiting ball.
    game.h.press(lastBall.position());
    auto& move = moveOf(lastBall);
    ASSERT_TRUE(move.onmousedown);
    EXPECT_EQ(game.drag().currentBall.get(), &lastBall);
    EXPECT_EQ(lastBall.position().z, quartet::Move::kHeldDepth);

    // Along the cross, then onto the empty home cell.
    const Vec3 home = game.slotPlace(last, panel);
    glideHome(game, cross, home, kPointerStep);
    for (int i = 0; i < 60 && !at(lastBall, home); ++i) game.h.frame();
    ASSERT_TRUE(at(lastBall, home)) << "the pull brings the ball onto the cell's centre";
    EXPECT_GT(game.h.audio.count("cell_cue"), 1) << "a cue for each cell crossed";

    // Home and solved, but still held: the round goes on.
    game.h.frames(3);
    EXPECT_TRUE(move.onmousedown);
    EXPECT_TRUE(game.allCorrect());
    EXPECT_FALSE(play.youWin);
    EXPECT_TRUE(game.timer().usingTimer);
    EXPECT_EQ(recordKeysStored(game.h.store), 0);

    // The frame that takes the release is the winning one.
    game.h.release(home);
    EXPECT_FALSE(move.onmousedown);
    EXPECT_EQ(lastBall.position().z, quartet::Move::kRestingDepth);
    EXPECT_TRUE(play.youWin);
    EXPECT_FALSE(game.timer().usingTimer);
    const std::string key = std::to_string(static_cast<int>(mode()) + 1) + "TimeRecord2min";
    const float won = game.timer().timespend;
    EXPECT_GT(won, 0.0f);
    EXPECT_EQ(game.h.store.getFloat(key), won);
    EXPECT_EQ(recordKeysStored(game.h.store), 1);
    EXPECT_TRUE(play.youWinText->activeSelf());
    EXPECT_TRUE(play.newRecordText.object()->activeSelf());
    EXPECT_NE(play.newRecordText->text.find("New Record"), std::string::npos);
    EXPECT_FALSE(game.timer().TimeText->activeSelf());

    // The clock stands and nothing more is written.
    game.h.frames(30);
    EXPECT_EQ(game.timer().timespend, won);
    EXPECT_EQ(game.h.store.getFloat(key), won);
    EXPECT_TRUE(play.youWin);
}

// Purely for the eye: the held ball looks picked up, and on the win every
// ball hops once, left to right, and lands where it was.
TEST_P(WholeRound, TheHeldBallLooksLiftedAndAWinMakesTheBallsHopOnce) {
    Game game(300 + static_cast<int>(mode()));
    const auto [last, panel, ball, cross] = solvedButOne(game);
    GameObject& lastBall = *ball;
    const auto look = [](const GameObject* ball) { return ball->get<engine::ShapeVisual>(); };
    EXPECT_EQ(look(&lastBall)->lift, 0.0f);

    game.h.press(lastBall.position());
    game.h.frame();
    EXPECT_EQ(look(&lastBall)->lift, 1.0f);
    const Vec3 home = game.slotPlace(last, panel);
    glideHome(game, cross, home, kPointerStep);
    for (int i = 0; i < 60 && !at(lastBall, home); ++i) game.h.frame();
    game.h.release(home);
    ASSERT_TRUE(game.play().youWin);
    EXPECT_EQ(look(&lastBall)->lift, 0.0f);

    std::vector<GameObject*> balls = game.balls();
    std::map<GameObject*, Vec3> places;
    for (GameObject* ball : balls) places[ball] = ball->position();
    const float won = game.timer().timespend;
    std::map<GameObject*, float> highest;
    std::map<GameObject*, int> firstUp;
    for (int frame = 0; frame < 90; ++frame) {
        game.h.frame();
        for (GameObject* ball : balls) {
            const float hop = look(ball)->flourish.y;
            EXPECT_GE(hop, 0.0f);
            if (hop > highest[ball]) highest[ball] = hop;
            if (hop > 0.0f && !firstUp.count(ball)) firstUp[ball] = frame;
            EXPECT_EQ(ball->position().x, places[ball].x) << "only the drawing hops";
            EXPECT_EQ(ball->position().y, places[ball].y);
        }
    }
    for (GameObject* ball : balls) {
        EXPECT_GT(highest[ball], 0.8f * quartet::WinCelebration::kHopHeight) << ball->name();
        EXPECT_EQ(look(ball)->flourish.y, 0.0f) << "landed after 1.5 s";
    }
    // Left to right: a ball further left starts no later.
    for (GameObject* a : balls)
        for (GameObject* b : balls)
            if (a->position().x < b->position().x - 1.0f) {
                EXPECT_LE(firstUp[a], firstUp[b]);
            }
    EXPECT_TRUE(game.play().youWin);
    EXPECT_EQ(game.timer().timespend, won);
}

TEST_P(WholeRound, RoundLeftAloneIsLostWhenTheTimeRunsOut) {
    Game game(200 + static_cast<int>(mode()));
    game.start(mode(), 31);
    const auto& play = game.play();
    const auto& timer = game.timer();

    game.h.runFor(30.9f, 0.1f);
    EXPECT_FALSE(play.youLose);
    EXPECT_TRUE(timer.timeText.object()->activeInHierarchy());
    EXPECT_FALSE(timer.timesUpText->activeSelf());

    game.h.runFor(0.3f, 0.1f);
    EXPECT_TRUE(play.youLose);
    EXPECT_FALSE(play.youWin);
    EXPECT_TRUE(timer.timesUpText->activeSelf());
    EXPECT_FALSE(timer.timeText.object()->activeSelf());
    EXPECT_TRUE(play.youLoseText->activeSelf());
    EXPECT_EQ(game.h.audio.count("countdown_beep"), 10) << "one beep for each of the last ten seconds";
    EXPECT_EQ(recordKeysStored(game.h.store), 0);

    // The board is frozen.
    GameObject& ball = *game.balls().front();
    game.h.press(ball.position());
    EXPECT_FALSE(moveOf(ball).onmousedown);
}

INSTANTIATE_TEST_SUITE_P(AllModes, WholeRound, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return modeName(info.param); });

// A round started straight from the command line has no roulette: whenever
// the store holds no limit the game can play, it plays the two minutes its
// caption shows, and a playable stored limit is kept.
TEST(DirectStart, WithoutAPlayableStoredLimitTheRoundPlaysTheTwoMinutesItShows) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        int plays;
        const char* clock;
    };
    const Case cases[] = {
        {"absent", std::nullopt, 120, "02:00"}, {"zero", 0, 120, "02:00"},   {"negative", -30, 120, "02:00"},
        {"not a limit", 90, 120, "02:00"},      {"too long", 600, 120, "02:00"}, {"thirty seconds", 31, 31, "00:31"},
        {"one minute", 60, 60, "01:00"},        {"five minutes", 300, 300, "05:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game(5);
        if (c.stored) game.h.store.setInt("Time", *c.stored);
        EXPECT_EQ(quartet::keys::keepPlayableLimit(game.h.store), c.plays);
        EXPECT_EQ(game.h.store.getInt("Time"), c.plays);
        game.h.load(1);
        game.h.frame(0.0f);
        EXPECT_EQ(game.timer().timeText->text, c.clock);
        game.h.runFor(2.0f, 0.1f);
        EXPECT_FALSE(game.play().youLose);
        EXPECT_TRUE(game.timer().usingTimer);
        if (c.plays == 120) {
            EXPECT_EQ(game.play().TimeMin->text, "Time 2 min");
        }
    }
}

// The most natural first move: drag a ball straight onto its occupied
// neighbour and let go there. The neighbour's ball takes the pointer before
// its cell does, so the dragged ball stops and both keep their own cells.
// Then a drag off the board drops the hold.
TEST(Drag, OntoAnOccupiedCellStopsBeforeItThenOffTheBoard) {
    Game game(5);
    game.start(GameType::Normal, 120);
    game.h.frames(2);
    const auto& play = game.play();
    GameObject& ball = *play.theBalls[0].balls[0];            // group A, top-left
    GameObject& neighbourBall = *play.theBalls[0].balls[1];   // top-right of A
    const Vec3 from = play.ABCD[0].abcd[0]->position();
    const Vec3 neighbour = play.ABCD[0].abcd[1]->position();

    game.h.press(from);
    ASSERT_TRUE(moveOf(ball).onmousedown);
    game.h.glide(from, neighbour, kPointerStep);
    game.h.frames(10);
    EXPECT_TRUE(at(ball, from)) << "stopped before the occupied cell";
    EXPECT_TRUE(at(neighbourBall, neighbour));
    EXPECT_EQ(game.drag().currentBall.get(), &neighbourBall);
    EXPECT_TRUE(moveOf(ball).onmousedown) << "still held until the release";
    game.h.release(neighbour);
    game.h.frames(3);
    EXPECT_EQ(ball.position().z, quartet::Move::kRestingDepth);
    EXPECT_TRUE(at(ball, from));
    EXPECT_EQ(play.ABCDBalls[0].abcdBalls[0].get(), &ball);
    EXPECT_EQ(play.ABCDBalls[0].abcdBalls[1].get(), &neighbourBall);

    // Sixteen balls on sixteen places: nothing stacked.
    std::set<std::pair<float, float>> places;
    for (const GameObject* b : game.balls()) places.insert({b->position().x, b->position().y});
    EXPECT_EQ(places.size(), 16u);

    // Straight up, off the board: the cancel area drops the hold.
    const float pitch = neighbour.x - from.x;
    const Vec3 off{from.x, from.y + 1.5f * pitch, 0};
    game.h.press(from);
    ASSERT_TRUE(moveOf(ball).onmousedown);
    game.h.glide(from, off, kPointerStep);
    EXPECT_FALSE(moveOf(ball).onmousedown);
    EXPECT_FALSE(game.drag().currentBall);
    game.h.frames(10);
    EXPECT_TRUE(at(ball, from));
    game.h.release(off);
    EXPECT_EQ(ball.position().z, quartet::Move::kRestingDepth);
}

// The connection drops while a ball is held and the finger sweeps across
// the board, where every other ball is hidden: the held ball must not land
// on a hidden ball's cell. Back online, every ball stands on a cell of its own.
TEST(Drag, HeldWhileTheBallsAreHiddenLandsOnNoOccupiedCell) {
    Game game(8);
    game.start(GameType::Normal, 120);
    game.h.frames(2);
    const auto& play = game.play();
    GameObject& ball = *play.theBalls[0].balls[3];  // group A, beside the cross
    const Vec3 from = play.ABCD[0].abcd[3]->position();
    const Vec3 across = play.ABCD[1].abcd[2]->position();  // group B, beside the cross, occupied

    game.h.press(from);
    ASSERT_TRUE(moveOf(ball).onmousedown);
    game.h.platform.reach = engine::Reachability::NotReachable;
    game.h.frames(2);
    ASSERT_FALSE(ball.activeSelf());
    game.h.glide(from, play.ABCD[0].abcd[0]->position(), kPointerStep);
    game.h.glide(play.ABCD[0].abcd[0]->position(), across, kPointerStep);
    game.h.frames(5);
    game.h.platform.reach = engine::Reachability::ViaLocalAreaNetwork;
    game.h.frames(5);
    game.h.release(across);
    game.h.frames(3);

    std::set<std::pair<float, float>> places;
    for (const GameObject* b : game.balls()) places.insert({b->position().x, b->position().y});
    EXPECT_EQ(places.size(), 16u) << "no two balls on one cell";
    EXPECT_TRUE(at(ball, from));
}

// A key pressed while the mouse or a finger holds a ball: a shortcut is a
// click at its control, and the click must not drag the held ball along to
// the control nor leave it held after the finger lifts. The hold ends where
// the ball stands, then the key does what it does.
TEST(Drag, AKeyPressedWhileABallIsHeldDropsItWhereItStandsAndStillActs) {
    struct KeyCase {
        const char* name;
        engine::Key key;
        bool (*acted)(Game&);
    };
    const KeyCase cases[] = {
        {"M mutes", engine::letterKey('m'), [](Game& g) { return g.h.store.getString(quartet::keys::kSounds) == "Off"; }},
        {"Escape pauses", engine::Key::Escape, [](Game& g) { return g.play().pause; }},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game game(9);
        game.start(GameType::Normal, 120);
        game.h.frames(2);
        engine::KeyboardPointer keys;
        const auto& play = game.play();
        GameObject& ball = *play.theBalls[0].balls[3];  // group A, beside the cross
        const Vec3 from = play.ABCD[0].abcd[3]->position();
        const Vec3 parking = game.h.object("Parking 2").position();  // the cross, beside it, free
        std::map<const GameObject*, Vec3> others;
        for (const GameObject* b : game.balls())
            if (b != &ball) others[b] = b->position();

        game.h.press(from);
        game.h.glide(from, parking, kPointerStep);
        game.h.frames(3);
        ASSERT_TRUE(moveOf(ball).onmousedown);
        ASSERT_TRUE(at(ball, parking));
        keys.keyDown(game.h.engine, c.key, false);
        game.h.frames(3);
        EXPECT_TRUE(c.acted(game));
        game.h.glide(parking, from, kPointerStep);  // the finger still down, wandering back
        game.h.release(from);
        game.h.frames(3);

        for (const GameObject* b : game.balls()) EXPECT_FALSE(moveOf(*b).onmousedown) << b->name() << " still held";
        EXPECT_TRUE(at(ball, parking)) << "left where it stood, at " << ball.position().x << ", " << ball.position().y;
        for (const auto& [other, was] : others) EXPECT_TRUE(at(*other, was)) << other->name() << " moved";
    }
}

}  // namespace
}  // namespace scene_tests
