/*
 * Checks trigger areas: who hears a stay, when an overlap ends, whether a moved or changed area is
 * noticed, and the geometry behind it. The scene tests advance a Harness by whole physics steps,
 * change a position, parent, shape or state, and read stay and end counts from probes on the
 * objects. The last two tests call overlaps and contains directly, with no scene: shapes that only
 * touch do not overlap, yet a point on the edge is contained.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/areas.h"
#include "engine/headless/harness.h"
#include "engine/shapes.h"
#include "engine_test_support.h"

namespace {

using engine::GameObject;
using engine::PlacedShape;
using engine::Scene;
using engine::Shape2D;
using engine::TriggerArea;
using engine::Vec2;
using engine::headless::Harness;
using engine_test::Probe;

// A frame of this length runs exactly one physics step, so frame counts below are step counts.
constexpr float kStep = engine::Engine::kPhysicsStep;

// A moving ball over a static cell, overlapping from the start.
struct BallOnCell {
    Harness h;
    // Both probes live in h's scene; one whose object has been destroyed must not be read
    // afterwards.
    Probe* ball = nullptr;
    Probe* cell = nullptr;

    BallOnCell() {
        h.build([&](Scene& s) {
            GameObject& b = s.create("Ball");
            b.add<TriggerArea>(Shape2D::circle(0.5f), true);
            ball = &b.add<Probe>(nullptr, "ball");
            GameObject& c = s.create("Cell");
            // The cell covers x from -0.25 to 0.75 and the ball from -0.5 to 0.5, so they overlap
            // without sharing a centre.
            c.setPosition({0.25f, 0.0f, 0.0f});
            c.add<TriggerArea>(Shape2D::box(1.0f, 1.0f), false);
            cell = &c.add<Probe>(nullptr, "cell");
        });
    }
};

TEST(engine_overlap, StayIsReportedToBothEveryStepAndEndOnce) {
    BallOnCell t;
    // One frame, three steps: stays are counted per step, not per frame.
    t.h.frame(3 * kStep);
    EXPECT_EQ(t.ball->stays, 3);
    EXPECT_EQ(t.cell->stays, 3);
    EXPECT_EQ(t.ball->ends, 0);

    t.h.object("Ball").setPosition({5.0f, 0.0f, 0.0f});
    // The first of these steps finds the ball clear of the cell and reports the end; the other
    // three must stay silent.
    t.h.frames(4, kStep);
    EXPECT_EQ(t.ball->stays, 3);
    EXPECT_EQ(t.cell->stays, 3);
    EXPECT_EQ(t.ball->ends, 1);
    EXPECT_EQ(t.cell->ends, 1);

    // Coming back starts a new overlap.
    t.h.object("Ball").setPosition({0.0f, 0.0f, 0.0f});
    t.h.frame(kStep);
    EXPECT_EQ(t.cell->stays, 4);
}

TEST(engine_overlap, HidingEitherObjectEndsTheOverlap) {
    for (const char* hidden : {"Ball", "Cell"}) {
        SCOPED_TRACE(hidden);
        BallOnCell t;
        t.h.frame(kStep);
        t.h.object(hidden).setActive(false);
        t.h.frames(3, kStep);
        // The hidden object hears the end too, not just the one still shown.
        EXPECT_EQ(t.ball->ends, 1);
        EXPECT_EQ(t.cell->ends, 1);
        EXPECT_EQ(t.ball->stays, 1);
        EXPECT_EQ(t.cell->stays, 1);

        t.h.object(hidden).setActive(true);
        t.h.frame(kStep);
        EXPECT_EQ(t.cell->stays, 2);
    }
}

TEST(engine_overlap, DestroyingOneEndsTheOverlapForTheSurvivor) {
    for (const char* doomed : {"Ball", "Cell"}) {
        SCOPED_TRACE(doomed);
        BallOnCell t;
        // Only the survivor's probe may be read once the other object is destroyed.
        Probe* survivor = std::string(doomed) == "Ball" ? t.cell : t.ball;
        t.h.frame(kStep);
        t.h.scene().destroy(t.h.object(doomed));
        t.h.frame(kStep);
        t.h.frames(3, kStep);
        EXPECT_EQ(survivor->ends, 1);
        EXPECT_EQ(survivor->stays, 1);
    }
}

TEST(engine_overlap, DestroyedInsideAStayTheSurvivorHearsOneEnd) {
    // Destroys the other object on its first stay.
    class Eater : public engine::Behaviour {
    public:
        // Destroys in the middle of a physics step, while that very overlap is being reported.
        void onOverlapStay(GameObject& other) override { scene().destroy(other); }
    };
    Harness h;
    Probe* ball = nullptr;
    h.build([&](Scene& s) {
        GameObject& b = s.create("Ball");
        b.add<TriggerArea>(Shape2D::circle(0.5f), true);
        b.add<Eater>();
        ball = &b.add<Probe>(nullptr, "ball");
        GameObject& c = s.create("Cell");
        c.add<TriggerArea>(Shape2D::box(1.0f, 1.0f), false);
        c.add<Probe>(nullptr, "cell");
    });
    // Three steps in one frame: the cell goes in the first one.
    h.frame(3 * kStep);
    h.frames(2, kStep);
    EXPECT_EQ(h.scene().find("Cell"), nullptr);
    // The second and third steps of the first frame no longer report the cell, so there is one
    // stay, and a single end although the cell went mid-frame.
    EXPECT_EQ(ball->stays, 1);
    EXPECT_EQ(ball->ends, 1);
}

TEST(engine_overlap, TwoStaticAreasAreNeverTested) {
    Harness h;
    Probe* a = nullptr;
    Probe* b = nullptr;
    Probe* mover = nullptr;
    h.build([&](Scene& s) {
        GameObject& first = s.create("A");
        // A and B cover the same square, so a pair of static areas would report stays here if it
        // were tested.
        first.add<TriggerArea>(Shape2D::box(2.0f, 2.0f), false);
        a = &first.add<Probe>(nullptr, "a");
        GameObject& second = s.create("B");
        second.add<TriggerArea>(Shape2D::box(2.0f, 2.0f), false);
        b = &second.add<Probe>(nullptr, "b");
        GameObject& third = s.create("Mover");
        third.setPosition({10.0f, 0.0f, 0.0f});
        third.add<TriggerArea>(Shape2D::circle(0.5f), true);
        mover = &third.add<Probe>(nullptr, "mover");
    });
    h.frames(5, kStep);
    EXPECT_EQ(a->stays, 0);
    EXPECT_EQ(b->stays, 0);
    // A moving area over both is tested against each.
    h.object("Mover").setPosition({0.0f, 0.0f, 0.0f});
    h.frame(kStep);
    EXPECT_EQ(a->stays, 1);
    EXPECT_EQ(b->stays, 1);
    // One stay per partner: the mover hears A and B in the same step.
    EXPECT_EQ(mover->stays, 2);
}

// Areas are placed again only when something they stand by changes: each
// change below brings a ball that stood clear for a few steps over the cell.
TEST(engine_overlap, AnAreaIsPlacedAgainWhenItsTransformOrShapeChanges) {
    struct Case {
        const char* name;
        // Scaling Root by 0.05 brings the ball from x = 5 to 0.25; growing it to radius 5 makes it
        // reach x = 0, past the cell's edge at 0.5. Re-parenting must keep the local position, so
        // that under Dock the ball lands on the origin.
        std::function<void(Harness&)> change;
    };
    // Root at the origin holds Holder at (5, 0), which holds the ball (a
    // circle of radius 0.5) at its origin; Dock stands empty at the origin.
    const std::vector<Case> cases = {
        {"parent moved", [](Harness& h) { h.object("Holder").setPosition({0.0f, 0.0f, 0.0f}); }},
        {"parent moved by its local position", [](Harness& h) { h.object("Holder").setLocalPosition({0.0f, 0.0f, 0.0f}); }},
        {"grandparent moved", [](Harness& h) { h.object("Root").setPosition({-5.0f, 0.0f, 0.0f}); }},
        {"grandparent scaled", [](Harness& h) { h.object("Root").setLocalScale({0.05f, 0.05f, 1.0f}); }},
        {"re-parented", [](Harness& h) { h.object("Ball").setParent(&h.object("Dock")); }},
        {"shape grown", [](Harness& h) { h.object("Ball").get<TriggerArea>()->shape = Shape2D::circle(5.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Probe* ball = nullptr;
        h.build([&](Scene& s) {
            GameObject& root = s.create("Root");
            GameObject& holder = s.create("Holder", &root);
            holder.setLocalPosition({5.0f, 0.0f, 0.0f});
            GameObject& b = s.create("Ball", &holder);
            b.add<TriggerArea>(Shape2D::circle(0.5f), true);
            ball = &b.add<Probe>(nullptr, "ball");
            s.create("Dock");
            s.create("Cell").add<TriggerArea>(Shape2D::box(1.0f, 1.0f), false);
        });
        // Lets the areas be placed and tested while apart, so that an old placement kept after the
        // change shows up as a missing stay.
        h.frames(3, kStep);
        ASSERT_EQ(ball->stays, 0);
        c.change(h);
        h.frame(kStep);
        EXPECT_EQ(ball->stays, 1);
    }
}

TEST(engine_overlap, ShapesOverlapOnlyWhenInteriorsMeet) {
    struct Case {
        const char* name;
        PlacedShape a;
        PlacedShape b;
        bool overlapping;
    };
    const Shape2D unitCircle = Shape2D::circle(0.5f);
    const Shape2D unitBox = Shape2D::box(1.0f, 1.0f);
    Shape2D offsetCircle = Shape2D::circle(0.5f);
    // The offset adds to the placed position: against a circle at 1.5 the centres are 0.5 apart,
    // against one at 0 they are 2 apart.
    offsetCircle.offset = {2.0f, 0.0f};
    // Circles of radius 0.5 touch at distance 1: (0.7, 0.7) is 0.99 away and overlaps, (0.71,
    // 0.71) is 1.004 away and does not. From the box corner (0.5, 0.5), a circle centred at (0.8,
    // 0.8) is 0.42 away and reaches in, one at (0.9, 0.9) is 0.57 away and misses. Scale counts
    // without its sign: width 1 scaled by -2 has a half width of 1, and 1 + 0.5 exceeds 1.4.
    const Case cases[] = {
        {"circles apart", {unitCircle, {0, 0}}, {unitCircle, {1.5f, 0}}, false},
        {"circles touching", {unitCircle, {0, 0}}, {unitCircle, {1.0f, 0}}, false},
        {"circles overlapping", {unitCircle, {0, 0}}, {unitCircle, {0.9f, 0}}, true},
        {"circles diagonal", {unitCircle, {0, 0}}, {unitCircle, {0.7f, 0.7f}}, true},
        {"circles diagonal apart", {unitCircle, {0, 0}}, {unitCircle, {0.71f, 0.71f}}, false},
        {"boxes touching edges", {unitBox, {0, 0}}, {unitBox, {1.0f, 0}}, false},
        {"boxes touching corners", {unitBox, {0, 0}}, {unitBox, {1.0f, 1.0f}}, false},
        {"boxes overlapping", {unitBox, {0, 0}}, {unitBox, {0.99f, 0.5f}}, true},
        {"box inside box", {unitBox, {0, 0}, {4, 4}}, {unitBox, {0.5f, 0.5f}}, true},
        {"circle touching box side", {unitCircle, {1.0f, 0}}, {unitBox, {0, 0}}, false},
        {"circle into box side", {unitCircle, {0.9f, 0}}, {unitBox, {0, 0}}, true},
        {"circle near box corner", {unitCircle, {0.9f, 0.9f}}, {unitBox, {0, 0}}, false},
        {"circle over box corner", {unitCircle, {0.8f, 0.8f}}, {unitBox, {0, 0}}, true},
        {"box then circle", {unitBox, {0, 0}}, {unitCircle, {0.8f, 0.8f}}, true},
        {"circle inside box", {unitCircle, {0, 0}}, {unitBox, {0, 0}, {5, 5}}, true},
        {"scaled circle reaches", {unitCircle, {0, 0}, {3, 3}}, {unitCircle, {1.9f, 0}}, true},
        {"offset moves the shape", {offsetCircle, {0, 0}}, {unitCircle, {1.5f, 0}}, true},
        {"offset away", {offsetCircle, {0, 0}}, {unitCircle, {0.0f, 0}}, false},
        {"negative scale keeps the size", {unitBox, {0, 0}, {-2, 1}}, {unitBox, {1.4f, 0}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::overlaps(c.a, c.b), c.overlapping);
        // Circle against box must give the same answer whichever comes first.
        EXPECT_EQ(engine::overlaps(c.b, c.a), c.overlapping) << "symmetric";
    }
}

TEST(engine_overlap, PointerContainmentIncludesTheEdge) {
    struct Case {
        Shape2D shape;
        Vec2 point;
        bool inside;
    };
    // (0.8, 0.8) lies within the circle's bounding square but 1.13 from its centre, so it is
    // outside. The box is 1 high, so y = 0.5 is on its edge and 0.51 beyond it.
    const Case cases[] = {
        {Shape2D::circle(1.0f), {1.0f, 0.0f}, true},
        {Shape2D::circle(1.0f), {0.8f, 0.8f}, false},
        {Shape2D::box(2.0f, 1.0f), {1.0f, 0.5f}, true},
        {Shape2D::box(2.0f, 1.0f), {1.0f, 0.51f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(engine::contains(PlacedShape{c.shape, {0, 0}}, c.point), c.inside);
    }
}

}  // namespace
