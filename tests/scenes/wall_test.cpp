// "A resting ball is a wall" at any pointer speed and angle: in the real game
// scenes, a ball changes cell only along a row or a column, over free cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "scene_test_support.h"
#include "scenes/layout.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using quartet::GameType;
using scene_tests::Game;
using scene_tests::kModes;
using scene_tests::modeName;
using scene_tests::moveOf;
namespace layout = quartet::scenes::layout;

struct GridPlace {
    int column = 0;
    int row = 0;
    bool onCentre = false;  // exactly on the cell's centre
    friend bool operator==(const GridPlace& a, const GridPlace& b) { return a.column == b.column && a.row == b.row; }
};

GridPlace gridPlaceOf(const GameObject& ball) {
    const Vec3 p = ball.position();
    GridPlace g;
    g.column = static_cast<int>(std::lround((p.x - layout::kBoardCentre.x) / layout::kPitch)) + layout::kGridSize / 2;
    g.row = layout::kGridSize / 2 - static_cast<int>(std::lround((p.y - layout::kBoardCentre.y) / layout::kPitch));
    const Vec3 centre = layout::gridPlace(g.column, g.row);
    g.onCentre = p.x == centre.x && p.y == centre.y;
    return g;
}

std::string describe(const GridPlace& g) {
    return "(" + std::to_string(g.column) + "," + std::to_string(g.row) + ")";
}

// Runs after every cell (it is created last), both in the frame steps and in
// the pointer steps within a frame, so it sees the board after each single
// pull: it checks each change of a ball's cell against the board before it.
class WallWatch : public engine::Behaviour {
public:
    explicit WallWatch(std::vector<GameObject*> balls) : balls_(std::move(balls)) {
        for (GameObject* ball : balls_) places_.push_back(gridPlaceOf(*ball));
    }

    void onFrame() override { look("frame"); }
    void onPointerStep() override { look("pointer step"); }

    std::vector<std::string> faults;
    int cellChanges = 0;

private:
    bool occupied(GridPlace cell, std::size_t except) const {
        for (std::size_t i = 0; i < places_.size(); ++i)
            if (i != except && places_[i] == cell) return true;
        return false;
    }

    void look(const char* when) {
        for (std::size_t i = 0; i < balls_.size(); ++i) {
            const GridPlace now = gridPlaceOf(*balls_[i]);
            const GridPlace before = places_[i];
            if (!now.onCentre) fault(when, i, "stands between cells near " + describe(now));
            if (now == before) continue;
            ++cellChanges;
            const int dc = now.column - before.column, dr = now.row - before.row;
            if (dc != 0 && dr != 0) {
                fault(when, i, "went diagonally from " + describe(before) + " to " + describe(now));
            } else {
                // Every cell of the chain, the last included, was free.
                const int steps = std::abs(dc) + std::abs(dr);
                for (int s = 1; s <= steps; ++s) {
                    const GridPlace cell{before.column + s * ((dc > 0) - (dc < 0)), before.row + s * ((dr > 0) - (dr < 0))};
                    if (occupied(cell, i))
                        fault(when, i, "went from " + describe(before) + " to " + describe(now) + " over the ball on " +
                                           describe(cell));
                }
            }
            places_[i] = now;
        }
    }

    void fault(const char* when, std::size_t ball, const std::string& what) {
        if (faults.size() < 5) faults.push_back(std::string(when) + ": " + balls_[ball]->name() + " " + what);
    }

    std::vector<GameObject*> balls_;
    std::vector<GridPlace> places_;
};

// The corners and edges the engine must decide: grid corner points, and
// points on the lines between tiles.
Vec3 gridCorner(int column, int row) {
    const Vec3 c = layout::gridPlace(column, row);
    return {c.x - layout::kPitch * 0.5f, c.y + layout::kPitch * 0.5f, 0.0f};
}

// A random walk of the pointer over the board and its frame: presses on
// balls, slides of every speed and angle, jumps of up to the whole board in
// one event, some aimed at the exact corner points where four cells meet,
// releases, at frame steps from 1/240 to 1/30 s.
class PointerWalk {
public:
    PointerWalk(Game& game, std::uint32_t seed) : game_(game), random_(seed) {}

    void run(int gestures) {
        for (int g = 0; g < gestures; ++g) gesture();
    }

private:
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool chance(double p) { return std::uniform_real_distribution<>(0, 1)(random_) < p; }

    // Inside the board and a band of its frame, clear of the buttons above
    // and below it.
    Vec3 clamp(Vec3 p) const {
        const float top = layout::kBoardCentre.y + layout::kBoardHalfExtent + 40.0f;
        const float bottom = layout::kBoardCentre.y - layout::kBoardHalfExtent - 100.0f;
        return {std::clamp(p.x, -535.0f, 535.0f), std::clamp(p.y, bottom, top), 0.0f};
    }

    Vec3 nextPoint() {
        const int kind = pick(10);
        if (kind == 0) return gridCorner(1 + pick(4), 1 + pick(4));  // a corner where four cells meet
        if (kind == 1) {
            // On a line between tiles, exactly.
            const Vec3 corner = gridCorner(pick(6), pick(6));
            return clamp(chance(0.5) ? Vec3{corner.x, at_.y, 0} : Vec3{at_.x, corner.y, 0});
        }
        const float angle = uniform(0.0f, 6.2831853f);
        const int speed = pick(3);
        const float length = speed == 0 ? uniform(1.0f, 40.0f) : speed == 1 ? uniform(40.0f, 300.0f) : uniform(300.0f, 1400.0f);
        return clamp({at_.x + length * std::cos(angle), at_.y + length * std::sin(angle), 0.0f});
    }

    void frame() { game_.h.frame(uniform(1.0f / 240.0f, 1.0f / 30.0f)); }
    Vec2 pixel(Vec3 p) const { return game_.h.screenOf(p); }

    void gesture() {
        const std::vector<GameObject*> balls = game_.balls();
        at_ = chance(0.85) ? balls[pick(static_cast<int>(balls.size()))]->position() : nextPoint();
        at_.z = 0.0f;
        game_.h.engine.pointerMove(pixel(at_));
        game_.h.engine.pointerDown(pixel(at_));
        frame();
        const int frames = 1 + pick(12);
        for (int f = 0; f < frames; ++f) {
            const int events = pick(4);
            for (int e = 0; e < events; ++e) {
                at_ = nextPoint();
                game_.h.engine.pointerMove(pixel(at_));
            }
            frame();
        }
        if (chance(0.3)) at_ = nextPoint();  // moved on in the frame of the release
        game_.h.engine.pointerUp(pixel(at_));
        frame();
    }

    Game& game_;
    std::mt19937 random_;
    Vec3 at_{};
};

TEST(Walls, EveryChangeOfABallsCellIsAChainOfSideMovesOverFreeCells) {
    int changes = 0;
    for (GameType mode : kModes)
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(modeName(mode) + " seed " + std::to_string(seed));
            Game game(seed);
            game.start(mode, 300);
            game.h.frames(2);
            auto& watch = game.h.scene().create("Wall Watch").add<WallWatch>(game.balls());
            PointerWalk walk(game, seed * 7919u + static_cast<std::uint32_t>(mode));
            walk.run(25);
            for (const std::string& f : watch.faults) ADD_FAILURE() << f;
            if (!watch.faults.empty()) return;  // one replayable seed is enough to read
            changes += watch.cellChanges;
        }
    // The walk really moves balls about (so the check above had work to do).
    EXPECT_GT(changes, 500);
}

// Paths a player can take, each made three ways: as a slow slide, as one
// pointer event per turn of the path with a frame after each, and as all of
// those events in a single frame. All three end with the held ball on the
// same cell: where the slide would have left it.
TEST(Walls, FastMotionsEndWhereTheSameSlowSlideWould) {
    struct Case {
        const char* name;
        std::vector<std::pair<GridPlace, GridPlace>> moveBalls;  // arrangement: ball on first to second
        GridPlace held;
        std::vector<Vec3> turns;  // after the held cell's centre
        GridPlace expected;
    };
    auto centre = [](int c, int r) { return layout::gridPlace(c, r); };
    const float half = layout::kPitch * 0.5f;
    const float line = (layout::kCellPointerSize * 0.5f + half) * 0.5f;  // within the dead line beside a tile
    const float gap = half + layout::kCancelGap * 0.5f;                   // within the gap around the board
    const Case cases[] = {
        {"down past the resting ball below, to the free cell beyond", {}, {0, 0}, {centre(0, 2)}, {0, 0}},
        {"across a free cell onto a resting ball", {}, {1, 0}, {centre(3, 0)}, {2, 0}},
        {"across a free cell, a resting ball and the cell beyond", {}, {1, 0}, {centre(4, 0)}, {2, 0}},
        {"along the row over two free cells", {{{1, 1}, {1, 2}}}, {1, 2}, {centre(3, 2)}, {3, 2}},
        {"the diagonal between two walls",
         {{{0, 0}, {2, 1}}, {{0, 1}, {1, 2}}},
         {1, 1},
         {centre(2, 2)},
         {1, 1}},
        {"the diagonal just beside the corner point",
         {{{0, 0}, {2, 1}}, {{0, 1}, {1, 2}}},
         {1, 1},
         {Vec3{centre(2, 2).x + 0.5f, centre(2, 2).y - 0.25f, 0}},
         {1, 1}},
        // Through the very corner point the path passes on its right-hand side.
        {"the diagonal through the corner point, the cell on its right free",
         {{{0, 1}, {1, 2}}},
         {1, 1},
         {centre(2, 2)},
         {2, 2}},
        {"the diagonal through the corner point, the cell on its right taken",
         {{{0, 0}, {2, 1}}},
         {1, 1},
         {centre(2, 2)},
         {1, 1}},
        {"along the dead line below a row, past its resting ball",
         {},
         {0, 0},
         {Vec3{centre(0, 0).x, centre(0, 0).y - line, 0}, Vec3{centre(2, 0).x, centre(0, 0).y - line, 0},
          centre(2, 0)},
         {0, 0}},
        {"along the gap around the board, past a resting ball",
         {},
         {0, 0},
         {Vec3{centre(0, 0).x, centre(0, 0).y + gap, 0}, Vec3{centre(2, 0).x, centre(0, 0).y + gap, 0},
          centre(2, 0)},
         {0, 0}},
    };
    enum class Way { Slide, EventPerTurn, OneFrame };
    for (const Case& c : cases)
        for (Way way : {Way::Slide, Way::EventPerTurn, Way::OneFrame}) {
            SCOPED_TRACE(std::string(c.name) +
                         (way == Way::Slide ? ", slid" : way == Way::EventPerTurn ? ", an event a turn" : ", one frame"));
            Game game(7);
            game.start(GameType::Normal, 300);
            game.h.frames(2);
            auto ballOn = [&](GridPlace cell) -> GameObject* {
                for (GameObject* b : game.balls())
                    if (gridPlaceOf(*b) == cell) return b;
                return nullptr;
            };
            for (const auto& [from, to] : c.moveBalls) {
                GameObject* ball = ballOn(from);
                ASSERT_TRUE(ball);
                ASSERT_FALSE(ballOn(to));
                const Vec3 p = centre(to.column, to.row);
                ball->setPosition({p.x, p.y, quartet::Move::kRestingDepth});
            }
            game.h.frames(2);
            GameObject* held = ballOn(c.held);
            ASSERT_TRUE(held);
            Vec3 at = centre(c.held.column, c.held.row);
            game.h.press(at);
            ASSERT_TRUE(moveOf(*held).onmousedown);
            for (const Vec3& turn : c.turns) {
                if (way == Way::Slide) {
                    game.h.glide(at, turn, 10.0f);
                } else {
                    game.h.engine.pointerMove(game.h.screenOf(turn));
                    if (way == Way::EventPerTurn) game.h.frame();
                }
                at = turn;
            }
            game.h.frame();
            game.h.release(at);
            game.h.frames(2);
            const GridPlace end = gridPlaceOf(*held);
            EXPECT_EQ(describe(end), describe(c.expected));
            EXPECT_TRUE(end.onCentre);
        }
}

}  // namespace
