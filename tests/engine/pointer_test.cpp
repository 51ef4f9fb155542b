#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/areas.h"
#include "engine/headless/harness.h"
#include "engine/visuals.h"
#include "engine_test_support.h"

namespace {

using engine::GameObject;
using engine::PointerArea;
using engine::Scene;
using engine::Shape2D;
using engine::Vec2;
using engine::Vec3;
using engine::headless::Harness;
using engine_test::Probe;
using Log = std::vector<std::string>;

struct Target {
    std::string name;
    Vec3 position;
    float radius = 50.0f;
    int drawOrder = 0;
    bool active = true;
};

// World objects with round pointer areas under a camera of one unit per pixel.
void buildTargets(Harness& h, Log& log, const std::vector<Target>& targets) {
    h.build([&](Scene& s) {
        engine_test::addMainCamera(s);
        for (const Target& t : targets) {
            GameObject& o = s.create(t.name);
            o.setPosition(t.position);
            o.add<PointerArea>(Shape2D::circle(t.radius));
            o.add<engine::ShapeVisual>().drawOrder = t.drawOrder;
            o.add<Probe>(&log, t.name).logFrames = false;
            o.setActive(t.active);
        }
    });
    h.frame();
    log.clear();
}

// Who hears the press among objects stacked on one point.
TEST(engine_pointer, PressGoesToTheObjectNearestTheViewerThenTheOneDrawnOnTop) {
    struct Case {
        const char* name;
        std::vector<Target> targets;
        const char* expected;
    };
    const Case cases[] = {
        {"lower depth wins", {{"Far", {0, 0, 0}}, {"Near", {0, 0, -1}}}, "Near"},
        {"lower depth wins even when drawn under", {{"Near", {0, 0, -1}, 50, 0}, {"Far", {0, 0, 0}, 50, 9}}, "Near"},
        {"equal depth: higher draw order", {{"Top", {0, 0, 0}, 50, 3}, {"Under", {0, 0, 0}, 50, 1}}, "Top"},
        {"equal depth and order: the later drawn", {{"First", {0, 0, 0}}, {"Second", {0, 0, 0}}}, "Second"},
        {"a hidden object takes no pointer", {{"Shown", {0, 0, 0}}, {"Hidden", {0, 0, -5}, 50, 0, false}}, "Shown"},
        {"only objects under the point", {{"Under", {30, 0, 0}}, {"Beside", {200, 0, -5}}}, "Under"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Log log;
        buildTargets(h, log, c.targets);
        h.press({0, 0, 0});
        EXPECT_EQ(log, (Log{std::string(c.expected) + ":enter", std::string(c.expected) + ":press"}));
    }
}

TEST(engine_pointer, ReleaseGoesToThePressedObjectWherever) {
    struct Case {
        const char* name;
        bool hideWhileHeld;
        Vec3 releaseAt;
    };
    const Case cases[] = {
        {"released over empty space", false, {0, 500, 0}},
        {"released over another object", false, {300, 0, 0}},
        {"hidden while held", true, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Log log;
        buildTargets(h, log, {{"Held", {0, 0, 0}}, {"Other", {300, 0, 0}}});
        h.press({0, 0, 0});
        if (c.hideWhileHeld) h.object("Held").setActive(false);
        h.frame();
        h.release(c.releaseAt);
        const Log held = engine_test::entriesOf(log, "Held");
        ASSERT_FALSE(held.empty());
        EXPECT_EQ(std::count(held.begin(), held.end(), "Held:release"), 1);
        EXPECT_EQ(std::count(log.begin(), log.end(), "Other:release"), 0);
        EXPECT_FALSE(h.engine.pointerHeld());
    }
}

TEST(engine_pointer, LeaveComesBeforeEnter) {
    Harness h;
    Log log;
    // B overlaps A's right half and lies nearer the viewer.
    buildTargets(h, log, {{"A", {0, 0, 0}}, {"B", {60, 0, -1}}});
    h.moveTo({-40, 0, 0});
    h.moveTo({40, 0, 0});
    h.moveTo({300, 0, 0});
    EXPECT_EQ(log, (Log{"A:enter", "A:leave", "B:enter", "B:leave"}));
}

TEST(engine_pointer, CanvasItemsTakeThePointerBeforeWorldObjects) {
    // Whichever order a scene attaches the canvas mark and the pointer area in.
    for (const bool areaFirst : {false, true}) {
        SCOPED_TRACE(areaFirst ? "pointer area attached first" : "canvas item attached first");
        Harness h;
        Log log;
        h.build([&](Scene& s) {
            engine_test::addMainCamera(s);
            GameObject& world = s.create("World");
            world.setPosition({0, 0, -100});
            world.add<PointerArea>(Shape2D::circle(100.0f));
            world.add<Probe>(&log, "World").logFrames = false;
            GameObject& panel = s.create("Panel");
            if (areaFirst) panel.add<PointerArea>(Shape2D::box(200.0f, 200.0f));
            panel.add<engine::CanvasItem>(Vec2{200.0f, 200.0f});
            if (!areaFirst) panel.add<PointerArea>(Shape2D::box(200.0f, 200.0f));
            panel.add<Probe>(&log, "Panel").logFrames = false;
        });
        h.frame();
        log.clear();
        h.pressAtScreen({540.0f, 960.0f});
        EXPECT_EQ(log, (Log{"Panel:enter", "Panel:press"}));
    }
}

// A camera over the middle quarter of the screen, looking at (100, 50) with
// ten units above and below: 48 pixels a unit, its centre at pixel (540, 960).
TEST(engine_pointer, ScreenPixelsAreMappedThroughTheMainCamera) {
    Harness h;
    Log log;
    h.build([&](Scene& s) {
        GameObject& eye = s.create("Camera");
        eye.setPosition({100.0f, 50.0f, -10.0f});
        auto& camera = eye.add<engine::Camera>();
        camera.isMain = true;
        camera.viewport = {0.25f, 0.25f, 0.5f, 0.5f};
        camera.orthoHalfHeight = 10.0f;
        // An unused camera drawn later must not take over the mapping.
        s.create("Other camera").add<engine::Camera>().depth = 5.0f;
        GameObject& ball = s.create("Ball");
        ball.setPosition({103.0f, 52.0f, 0.0f});
        ball.add<PointerArea>(Shape2D::circle(0.5f));
        ball.add<Probe>(&log, "Ball").logFrames = false;
        GameObject& button = s.create("Button");
        button.add<engine::CanvasItem>(Vec2{100.0f, 100.0f});
        button.setPosition({400.0f, -200.0f, 0.0f});  // canvas units
        button.add<PointerArea>(Shape2D::box(100.0f, 100.0f));
        button.add<Probe>(&log, "Button").logFrames = false;
    });
    h.frame();
    struct Case {
        const char* name;
        Vec2 pixel;
        const char* expected;  // null: nothing
    };
    const Case cases[] = {
        {"world point inside", {540.0f + 3 * 48.0f + 10.0f, 960.0f + 2 * 48.0f - 10.0f}, "Ball"},
        {"one unit beside", {540.0f + 4 * 48.0f, 960.0f + 2 * 48.0f}, nullptr},
        // The canvas is fitted into the viewport: half a pixel a canvas unit.
        {"canvas point inside", {540.0f + 200.0f + 20.0f, 960.0f - 100.0f + 20.0f}, "Button"},
        {"canvas point outside", {540.0f + 200.0f + 30.0f, 960.0f - 100.0f}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        h.pressAtScreen(c.pixel);
        h.releaseAtScreen(c.pixel);
        if (c.expected)
            EXPECT_EQ(engine_test::entriesOf(log, c.expected),
                      (Log{std::string(c.expected) + ":enter", std::string(c.expected) + ":press",
                           std::string(c.expected) + ":release"}));
        else
            EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                    [](const std::string& l) { return l.find(":press") != std::string::npos; }),
                      0);
    }
}

// Square pointer areas (world units = pixels), each with a probe.
struct Square {
    std::string name;
    Vec3 centre;
    float size;
};
void buildSquares(Harness& h, Log& log, const std::vector<Square>& squares) {
    h.build([&](Scene& s) {
        engine_test::addMainCamera(s);
        for (const Square& q : squares) {
            GameObject& o = s.create(q.name);
            o.setPosition(q.centre);
            o.add<PointerArea>(Shape2D::box(q.size, q.size));
            o.add<Probe>(&log, q.name).logFrames = false;
        }
    });
    h.frame();
    log.clear();
}

Log withoutSteps(const Log& log) {
    Log kept;
    for (const std::string& line : log)
        if (line.find(":step") == std::string::npos) kept.push_back(line);
    return kept;
}

// One pointer event far from the last: every area on the straight way
// between hears its entry and leave, in the order the way meets them, and
// nothing the way passes by hears anything.
TEST(engine_pointer, AJumpCrossesEveryAreaOnItsWayInOrder) {
    struct Case {
        const char* name;
        std::vector<Target> targets;
        Vec3 from, to;
        Log expected;
    };
    const Case cases[] = {
        {"three in a row, left to right",
         {{"A", {0, 0, 0}}, {"B", {200, 0, 0}}, {"C", {400, 0, 0}}},
         {0, 0, 0},
         {400, 0, 0},
         {"A:enter", "A:leave", "B:enter", "B:leave", "C:enter"}},
        {"the same, right to left",
         {{"A", {0, 0, 0}}, {"B", {200, 0, 0}}, {"C", {400, 0, 0}}},
         {400, 0, 0},
         {0, 0, 0},
         {"C:enter", "C:leave", "B:enter", "B:leave", "A:enter"}},
        {"a slant across one and past another",
         {{"Crossed", {100, 100, 0}}, {"Passed", {100, -100, 0}}},
         {0, 0, 0},
         {200, 200, 0},
         {"Crossed:enter", "Crossed:leave"}},
        {"grazing a circle misses it", {{"Grazed", {100, 50, 0}}}, {0, 0, 0}, {200, 0, 0}, {}},
        {"a nearer area over the way takes its stretch",
         {{"Far", {200, 0, 0}, 150}, {"Near", {200, 0, -1}, 40}},
         {0, 0, 0},
         {400, 0, 0},
         {"Far:enter", "Far:leave", "Near:enter", "Near:leave", "Far:enter", "Far:leave"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Log log;
        buildTargets(h, log, c.targets);
        h.engine.pointerGone();
        h.moveTo(c.from);
        h.moveTo(c.to);
        EXPECT_EQ(withoutSteps(log), c.expected);
    }
}

// Four boxes that meet at one corner point: a way through that very point
// passes, for an instant, through one of the two boxes on the right of it,
// so no way leads between two boxes that touch only at a corner.
TEST(engine_pointer, AWayThroughTheCornerOfFourAreasPassesTheOneOnItsRight) {
    const std::vector<Square> squares = {
        {"NW", {-50, 50, 0}, 100}, {"NE", {50, 50, 0}, 100}, {"SW", {-50, -50, 0}, 100}, {"SE", {50, -50, 0}, 100}};
    struct Case {
        const char* name;
        Vec3 from, to;
        Log expected;
    };
    const Case cases[] = {
        {"down to the right", {-50, 50, 0}, {50, -50, 0}, {"NW:enter", "NW:leave", "NE:enter", "NE:leave", "SE:enter"}},
        {"up to the left", {50, -50, 0}, {-50, 50, 0}, {"SE:enter", "SE:leave", "NE:enter", "NE:leave", "NW:enter"}},
        {"down to the left", {50, 50, 0}, {-50, -50, 0}, {"NE:enter", "NE:leave", "SE:enter", "SE:leave", "SW:enter"}},
        {"up to the right", {-50, -50, 0}, {50, 50, 0}, {"SW:enter", "SW:leave", "SE:enter", "SE:leave", "NE:enter"}},
        // Along a shared edge the way lies on its right, or above it.
        {"up along the middle", {0, -50, 0}, {0, 50, 0}, {"SE:enter", "SE:leave", "NE:enter"}},
        {"right along the middle", {-50, 0, 0}, {50, 0, 0}, {"NW:enter", "NW:leave", "NE:enter"}},
        {"ending on the corner point", {-50, 50, 0}, {0, 0, 0}, {"NW:enter", "NW:leave", "NE:enter"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Log log;
        buildSquares(h, log, squares);
        h.engine.pointerGone();
        h.moveTo(c.from);
        h.moveTo(c.to);
        EXPECT_EQ(withoutSteps(log), c.expected);
    }
    // The point itself, pressed: the box above and to the right of it.
    Harness h;
    Log log;
    buildSquares(h, log, squares);
    h.press({0, 0, 0});
    EXPECT_EQ(log, (Log{"NE:enter", "NE:press"}));
}

// Within one frame the pointer crosses B on its way from A to C and is
// released there: every behaviour's pointer step runs when the pointer moves
// on from B and again before the release (C was reached in this frame), each
// as long as the frame; A, reached in the frame before, needs none.
TEST(engine_pointer, PointerStepsRunWhereTheWayMovesOnFromWhatItReachedInTheFrame) {
    Harness h;
    Log log;
    buildSquares(h, log, {{"A", {0, 0, 0}, 100}, {"B", {200, 0, 0}, 100}, {"C", {400, 0, 0}, 100}});
    h.press({0, 0, 0});
    log.clear();
    h.engine.pointerMove(h.screenOf({400, 0, 0}));
    h.engine.pointerUp(h.screenOf({400, 0, 0}));
    h.frame(0.04f);
    EXPECT_EQ(log, (Log{"A:leave", "B:enter", "A:step", "B:step", "C:step", "B:leave", "C:enter", "A:step", "B:step",
                        "C:step", "A:release"}));
    EXPECT_FLOAT_EQ(h.object("B").get<Probe>()->lastStepDelta, 0.04f);

    // A frame that only moves on from what the last frame reached has no step.
    log.clear();
    h.moveTo({200, 0, 0});
    EXPECT_EQ(log, (Log{"C:leave", "B:enter"}));
}

// A pointer that is gone and not held (a lifted finger) appears where it
// comes back, crossing nothing; one held down was dragged there.
TEST(engine_pointer, APointerComingBackCrossesTheWayOnlyIfHeld) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "not held");
        Harness h;
        Log log;
        buildSquares(h, log, {{"A", {0, 0, 0}, 100}, {"B", {200, 0, 0}, 100}, {"C", {400, 0, 0}, 100}});
        if (held) h.press({0, 0, 0});
        else h.moveTo({0, 0, 0});
        h.engine.pointerGone();
        h.frame();
        log.clear();
        h.moveTo({400, 0, 0});
        EXPECT_EQ(withoutSteps(log),
                  held ? (Log{"A:enter", "A:leave", "B:enter", "B:leave", "C:enter"}) : (Log{"C:enter"}));
    }
}

TEST(engine_pointer, HoverFollowsObjectsMovingUnderAStillPointer) {
    Harness h;
    Log log;
    buildTargets(h, log, {{"A", {0, 0, 0}}, {"B", {400, 0, 0}}});
    h.moveTo({0, 0, 0});
    EXPECT_EQ(h.engine.hoveredObject(), &h.object("A"));
    h.object("A").setPosition({-400, 0, 0});
    h.frame();
    h.object("B").setPosition({0, 0, 0});
    h.frame();
    EXPECT_EQ(log, (Log{"A:enter", "A:leave", "B:enter"}));
    EXPECT_EQ(h.engine.hoveredObject(), &h.object("B"));
    h.engine.pointerGone();
    h.frame();
    EXPECT_EQ(log.back(), "B:leave");
    EXPECT_EQ(h.engine.hoveredObject(), nullptr);
}

TEST(engine_pointer, HoverFollowsAnObjectItsParentMovesUnderAStillPointer) {
    Harness h;
    Log log;
    h.build([&](Scene& s) {
        engine_test::addMainCamera(s);
        GameObject& holder = s.create("Holder");
        holder.setPosition({400, 0, 0});
        GameObject& a = s.create("A", &holder);
        a.add<PointerArea>(Shape2D::circle(50.0f));
        a.add<Probe>(&log, "A").logFrames = false;
    });
    h.frame();
    log.clear();
    h.moveTo({0, 0, 0});
    EXPECT_EQ(h.engine.hoveredObject(), nullptr);
    h.object("Holder").setPosition({0, 0, 0});
    h.frame();
    EXPECT_EQ(h.engine.hoveredObject(), &h.object("A"));
    h.object("Holder").setLocalScale({4, 4, 1});
    h.moveTo({150, 0, 0});
    EXPECT_EQ(h.engine.hoveredObject(), &h.object("A"));
    EXPECT_EQ(log, (Log{"A:enter"}));
}

}  // namespace
