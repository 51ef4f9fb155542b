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
