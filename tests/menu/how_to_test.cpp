// "How to play" in the real menu: its three steps paged by the arrows and
// the arrow keys, its controls big enough for a finger, the drag demo drawn
// only along the planner's routes, and a loop that rests whenever nothing
// on it moves.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/areas.h"
#include "engine/keyboard_pointer.h"
#include "engine/visuals.h"
#include "menu/drag_demo_player.h"
#include "menu/how_to_pages.h"
#include "menu_rig.h"
#include "services/stored_keys.h"

namespace quartet::test {
namespace {

constexpr float kFinger = 224.0f;  // canvas units: 44 CSS px on a phone held either way

// Fixes the seed and adds how-to lookups to the played rig. pages() and demo() dereference their
// component unchecked, so the scene must be open before either is called.
struct Menu : PlayedMenuRig {
    Menu() : PlayedMenuRig(5) {}
    // Starts from the main row, with no pop-up in the way. The ASSERT returns from this helper
    // only, so a test that calls it carries on after a failure here.
    void openHowTo() {
        tap("Settings Button");
        tap("Info Button");
        ASSERT_TRUE(shown("Info PopUp"));
    }
    HowToPages& pages() const { return *h.object("Info PopUp").get<HowToPages>(); }
    DragDemoPlayer& demo() const { return *h.object("How To Demo").get<DragDemoPlayer>(); }
    // Joins the numbers of the visible steps, so "2" means step 2 shows and the others are hidden.
    // Two steps at once would read "12", and none at all an empty string.
    std::string shownSteps() const {
        std::string steps;
        for (int i = 1; i <= HowToPages::kSteps; ++i)
            if (shown("How To Step " + std::to_string(i))) steps += std::to_string(i);
        return steps;
    }
    // Reads as an empty string while the ring has no target, so callers can compare names without
    // a null check.
    std::string focused() const {
        const engine::GameObject* target = h.engine.focusRing().target.get();
        return target ? target->name() : "";
    }
};

TEST(HowToPlay, ArrowsAndArrowKeysPageThroughThreeStepsStoppingAtEitherEnd) {
    Menu m;
    m.open();
    m.openHowTo();
    EXPECT_EQ(m.shownSteps(), "1");
    EXPECT_FALSE(m.button("How To Previous").interactable);
    EXPECT_EQ(m.h.object("How To Counter").get<engine::TextLabel>()->text, "Step 1 of 3");

    m.tap("How To Next");
    EXPECT_EQ(m.shownSteps(), "2");
    EXPECT_TRUE(m.button("How To Previous").interactable);
    // The key moves on from where the tap left off: both inputs must drive one shared step.
    m.key(engine::Key::Right);
    EXPECT_EQ(m.shownSteps(), "3");
    EXPECT_FALSE(m.button("How To Next").interactable);
    EXPECT_EQ(m.h.object("How To Counter").get<engine::TextLabel>()->text, "Step 3 of 3");
    // At the last step both the key and the disabled button have to be without effect.
    m.key(engine::Key::Right);
    m.tap("How To Next");
    EXPECT_EQ(m.shownSteps(), "3") << "no step past the last";
    // The lit dot follows the step.
    EXPECT_GT(m.h.object("How To Dot 3").get<engine::ShapeVisual>()->size.x,
              m.h.object("How To Dot 1").get<engine::ShapeVisual>()->size.x);
    m.key(engine::Key::Left);
    EXPECT_EQ(m.shownSteps(), "2");
    m.tap("How To Previous");
    // The tap before this has already reached step 1, so this key press tries to go below it.
    m.key(engine::Key::Left);
    EXPECT_EQ(m.shownSteps(), "1") << "no step before the first";

    // Closed on a later step, it opens again at the first.
    m.tap("How To Next");
    m.tap("Close Info");
    EXPECT_FALSE(m.shown("Info PopUp"));
    EXPECT_TRUE(m.shown("Main Buttons"));
    m.openHowTo();
    EXPECT_EQ(m.shownSteps(), "1");
    // The component's own step has to agree with what is drawn, or the next arrow press would
    // start from the wrong place.
    EXPECT_EQ(m.pages().step(), 1);

    // Escape is Back: to the settings it came from.
    m.key(engine::Key::Escape);
    EXPECT_FALSE(m.shown("Info PopUp"));
    EXPECT_TRUE(m.shown("Settings PopUp"));
}

TEST(HowToPlay, TheRingGoesRoundItsOwnControlsAndEnterPressesThem) {
    Menu m;
    m.open();
    m.openHowTo();
    m.tap("How To Next");  // both arrows live
    std::vector<std::string> seen;
    // Eight tabs are twice round a ring of four, enough to show focus slipping out to the menu
    // behind.
    for (int i = 0; i < 8; ++i) {
        m.key(engine::Key::Tab);
        seen.push_back(m.focused());
    }
    for (const std::string& name : seen)
        EXPECT_TRUE(name == "How To Previous" || name == "How To Next" || name == "Back Info" || name == "Close Info")
            << name;
    // The loop above would pass with one name seen eight times, so each of the four has to turn up
    // as well.
    for (const char* control : {"How To Previous", "How To Next", "Back Info", "Close Info"})
        EXPECT_NE(std::find(seen.begin(), seen.end(), control), seen.end()) << control << " never reached";

    // Enter on the ring's control presses it.
    for (int i = 0; i < 8 && m.focused() != "How To Next"; ++i) m.key(engine::Key::Tab);
    // The search gives up after eight tabs, so make sure focus arrived before Enter is sent.
    ASSERT_EQ(m.focused(), "How To Next");
    m.key(engine::Key::Enter);
    EXPECT_EQ(m.shownSteps(), "3");
    // Step 3 has just disabled the focused arrow, and the ring must still find its way from there
    // to Close.
    for (int i = 0; i < 8 && m.focused() != "Close Info"; ++i) m.key(engine::Key::Tab);
    m.key(engine::Key::Enter);
    EXPECT_FALSE(m.shown("Info PopUp"));
}

TEST(HowToPlay, EveryControlIsAFingerWideAndTakesThePointerWhereItIsDrawn) {
    Menu m;
    m.open();
    m.openHowTo();
    int controls = 0;
    for (const auto& object : m.h.scene().objects()) {
        // Filters on active, not on interactable, so the disabled Previous of step 1 is measured
        // too and belongs to the count of four.
        if (!object->get<engine::Button>() || !object->activeInHierarchy()) continue;
        ++controls;
        const engine::Vec2 size = object->get<engine::CanvasItem>()->size;
        // The smaller side decides: a wide but flat button would still be hard to hit.
        EXPECT_GE(std::min(size.x, size.y), kFinger) << object->name();
        const auto* area = object->get<engine::PointerArea>();
        ASSERT_NE(area, nullptr) << object->name();
        // The area stores half extents, hence the doubling. It may reach past the drawn button but
        // not fall short of it.
        EXPECT_GE(area->shape.halfSize.x * 2.0f, size.x) << object->name();
        EXPECT_GE(area->shape.halfSize.y * 2.0f, size.y) << object->name();
    }
    EXPECT_EQ(controls, 4) << "the two arrows, Back and Close";
}

// Frame by frame on the real loop the drawn balls are always on a cell or
// between two side neighbours of the small board, never over another ball,
// and they come to rest where the planner's moves end.
TEST(HowToPlay, TheDemoDrawsTheBallsOnlyAlongLegalRoutes) {
    Menu m;
    m.open();
    m.openHowTo();
    m.tap("How To Next");
    DragDemoPlayer& demo = m.demo();
    const planner::Board& board = demo.script.board();
    // Converts a ball's local position to column and row. Rows count downward while y grows
    // upward, so y is subtracted from the corner: one pitch right and two below reads {1, 2}.
    const auto gridOf = [&](const engine::GameObject& ball) {
        const engine::Vec3 p = ball.localPosition();
        return engine::Vec2{(p.x - demo.corner.x) / demo.pitch, (demo.corner.y - p.y) / demo.pitch};
    };
    // Tries the point against each ordered pair of board cells and accepts it if it lies on a cell
    // or on the straight line between two side neighbours.
    const auto legal = [&](engine::Vec2 at) {
        for (const planner::PlanCell& p : board.cells)
            for (const planner::PlanCell& q : board.cells) {
                // A diagonal pair gives 2 and is skipped, so cutting a corner is not legal. A cell
                // paired with itself gives 0 and stands for a resting ball.
                const int steps = std::abs(p.column - q.column) + std::abs(p.row - q.row);
                if (steps > 1) continue;
                const float dx = static_cast<float>(q.column - p.column), dy = static_cast<float>(q.row - p.row);
                const float ux = at.x - p.column, uy = at.y - p.row;
                // The dot product is how far the point has gone from p towards q, and the cross
                // product below is its distance from that line. From (0,0) to (1,0), the point
                // (0.4, 0.1) gives along 0.4 and off 0.1, so this pair rejects it. For a cell with
                // itself both products are 0, so the plain distance is added instead.
                const float along = dx * ux + dy * uy;
                const float off = std::fabs(dx * uy - dy * ux) + (steps == 0 ? std::hypot(ux, uy) : 0.0f);
                if (off < 1e-3f && along >= -1e-3f && along <= 1.001f) return true;
            }
        return false;
    };
    bool moved = false;
    bool endedThere = false;
    bool litOnce = false;
    const std::vector<engine::Vec2> end = demo.script.endPlaces();
    // One whole loop counted at 60 frames a second, and 30 frames more to see it start over.
    for (int frame = 0; frame < static_cast<int>(demo.script.loopSeconds() * 60.0) + 30; ++frame) {
        m.h.frame();
        std::vector<engine::Vec2> at;
        for (const engine::ObjectRef& ball : demo.balls) at.push_back(gridOf(*ball));
        for (std::size_t i = 0; i < at.size(); ++i) {
            ASSERT_TRUE(legal(at[i])) << "ball " << i << " at frame " << frame;
            // legal() looks at one ball at a time and would let two share a cell. Centres must
            // stay a cell apart, with 0.01 left for rounding.
            for (std::size_t j = i + 1; j < at.size(); ++j)
                ASSERT_GT(std::hypot(at[i].x - at[j].x, at[i].y - at[j].y), 0.99f) << i << " over " << j;
        }
        moved = moved || at != demo.script.startPlaces();
        // The size check comes first and guards the indexing of end in the loop, which stops at
        // the first ball out of place.
        bool same = at.size() == end.size();
        for (std::size_t i = 0; same && i < at.size(); ++i)
            same = std::fabs(at[i].x - end[i].x) < 1e-3f && std::fabs(at[i].y - end[i].y) < 1e-3f;
        endedThere = endedThere || same;
        // The group lights up only once the moves have solved it.
        const bool lit = m.shown("How To Glow");
        EXPECT_TRUE(!lit || same) << "lit before the end, frame " << frame;
        // Without a frame that was really lit, the check above would pass on a glow that never
        // comes on.
        litOnce = litOnce || lit;
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(endedThere);
    EXPECT_TRUE(litOnce);
}

// The menu with its badge's pulse stopped, so that only the pop-up can keep it awake.
int framesResting(Menu& m, double seconds) {
    // A few frames first, so that work started by the last tap is not counted as wakefulness.
    m.h.frames(3);
    return m.h.restFor(seconds);
}

TEST(HowToPlay, TheLoopRestsUnlessABallIsGliding) {
    constexpr double kWatched = 10.0;
    Menu m;
    m.open();
    m.h.object("Maker Badge").setActive(false);
    // At 60 frames a second ten seconds would be 600 frames, so fewer than ten means the loop is
    // asleep.
    EXPECT_LT(framesResting(m, kWatched), 10) << "closed";

    m.openHowTo();
    EXPECT_LT(framesResting(m, kWatched), 10) << "open on the first step";

    m.tap("How To Next");
    // While open on the demo it runs at the frame rate only as long as a ball glides.
    const demo::DragScript& script = m.demo().script;
    double gliding = 0.0;
    // A route includes its starting cell, so one of three cells takes two glides. The default
    // Timing is used here and has to match the one the demo plays with.
    for (const planner::PlannedMove& move : script.moves()) gliding += (move.route.size() - 1) * demo::Timing{}.perCell;
    const double loops = kWatched / script.loopSeconds();
    const int frames = framesResting(m, kWatched);
    const double perSecond = frames / kWatched;
    // The watch can begin anywhere in a loop, so the lower bound counts whole loops only, less a
    // fifth. The upper one rounds up and grants 12 extra frames a loop: with 2.5 loops, the bounds
    // use 2 and 3, and the allowance is 36 frames.
    EXPECT_GT(frames, static_cast<int>(0.8 * 60.0 * gliding * std::floor(loops))) << perSecond << " frames a second";
    EXPECT_LT(frames, static_cast<int>(60.0 * gliding * std::ceil(loops) + 12.0 * std::ceil(loops)))
        << perSecond << " frames a second";

    m.tap("How To Next");
    EXPECT_LT(framesResting(m, kWatched), 10) << "open on the last step";
    m.tap("Close Info");
    EXPECT_LT(framesResting(m, kWatched), 10) << "closed again";
}

TEST(HowToPlay, WithLessMotionTheDemoStandsStillWithEveryRouteDrawn) {
    Menu m;
    // Written before the scene loads, so the demo is already still when it is first opened.
    keys::writeReducedMotion(m.h.store, true);
    m.open();
    m.openHowTo();
    m.tap("How To Next");
    DragDemoPlayer& demo = m.demo();
    EXPECT_TRUE(demo.still);
    EXPECT_LT(framesResting(m, 10.0), 10);
    const std::vector<engine::Vec2> start = demo.script.startPlaces();
    for (std::size_t i = 0; i < demo.balls.size(); ++i) {
        const engine::Vec2 drawn{demo.balls[i]->localPosition().x, demo.balls[i]->localPosition().y};
        // Compared exactly: a still ball is put on its start place, not eased towards it.
        EXPECT_EQ(drawn, demo.canvasPlace(start[i])) << "ball " << i;
        EXPECT_EQ(demo.balls[i]->get<engine::ShapeVisual>()->lift, 0.0f);
    }
    std::size_t marks = 0;
    for (const auto& route : demo.marks)
        for (const engine::ObjectRef& mark : route) {
            EXPECT_TRUE(mark->activeInHierarchy()) << mark->name();
            ++marks;
        }
    std::size_t cellsCrossed = 0;
    // Counted like the glides above: a route of four cells needs three marks, since the cell the
    // ball starts on gets none.
    for (const planner::PlannedMove& move : demo.script.moves()) cellsCrossed += move.route.size() - 1;
    EXPECT_EQ(marks, cellsCrossed) << "a mark on every cell a ball crosses or ends on";
    EXPECT_FALSE(m.shown("How To Glow")) << "the still picture is the start";
}

}  // namespace
}  // namespace quartet::test
