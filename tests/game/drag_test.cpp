#include <gtest/gtest.h>

#include "game_fixture.h"

namespace quartet::test {
namespace {

using engine::Vec3;

// A point of cell A1 outside the pointer area of the ball resting on it, so
// that cell pulls a dragged ball although it is occupied. It is the corner
// toward A0: a pointer coming from A0 reaches it without crossing that ball.
const Vec3 kA0 = cellCentre(0, 0);
const Vec3 kA1 = cellCentre(0, 1);
const Vec3 kCornerOfA1{kA1.x - 0.4f * kCellStep, kA1.y + 0.4f * kCellStep, 0.0f};
// The gap between the tiles of A0 and A1, level with that corner.
const Vec3 kBetweenA0AndA1{(kA0.x + kA1.x) * 0.5f, kCornerOfA1.y, 0.0f};
const Vec3 kCross = crossPlace(2, 0);  // between the groups: no cell
const Vec3 kCancelLeft{kA0.x - kCellStep * 0.5f - kCancelFrameWidth, kA0.y, 0.0f};

class GameDrag : public ::testing::Test {
protected:
    void SetUp() override {
        rig.start();
        rig.frame();
    }
    engine::GameObject& held() { return rig.ball(0, 0); }
    void pressHeld() {
        rig.pointerDownAt(held().position());
        rig.frame();
    }
    int cues() const { return rig.h.audio.count("panels"); }
    GameRig rig;
};

TEST_F(GameDrag, PressTakesTheBallBehindTheCellsAndReleaseBringsItBack) {
    engine::GameObject& ball = held();
    const Vec3 at = ball.position();
    pressHeld();
    EXPECT_TRUE(rig.move(ball).onmousedown);
    EXPECT_EQ(ball.position(), (Vec3{at.x, at.y, Move::kHeldDepth}));
    EXPECT_EQ(rig.panels().currentBall, &ball);
    // The cell beneath now has the pointer: it plays the cue and holds the ball where it is.
    EXPECT_TRUE(rig.cell(0, 0).get<PanelDetect>()->isMove);
    EXPECT_EQ(cues(), 1);
    rig.frames(5);
    EXPECT_EQ(ball.position(), (Vec3{at.x, at.y, Move::kHeldDepth}));

    rig.pointerUpAt(at);
    rig.frame();
    EXPECT_FALSE(rig.move(ball).onmousedown);
    EXPECT_EQ(ball.position(), (Vec3{at.x, at.y, Move::kRestingDepth}));

    // Released, the ball is still current but not held: a cell entered now
    // takes note of it, yet neither sounds nor pulls.
    ASSERT_EQ(rig.panels().currentBall, &ball);
    rig.pointerAt(kCornerOfA1);
    rig.frames(10);
    EXPECT_TRUE(rig.cell(0, 1).get<PanelDetect>()->isMove);
    EXPECT_EQ(cues(), 1);
    EXPECT_EQ(ball.position(), (Vec3{at.x, at.y, Move::kRestingDepth}));
}

TEST(GameDragSpeed, PullIsMoveSpeedWhateverTheFrameRateAndLandsOnTheCentre) {
    for (float dt : {1.0f / 60.0f, 1.0f / 20.0f, 0.1f / 3.0f}) {
        GameRig rig;
        rig.start();
        rig.frame();
        engine::GameObject& ball = rig.ball(0, 0);
        rig.pointerDownAt(ball.position());
        rig.frame(dt);
        rig.pointerAt(kCornerOfA1);
        float elapsed = 0.0f;
        while (elapsed + 1e-6f < 0.1f) {
            rig.frame(dt);
            elapsed += dt;
        }
        // 1200 units a second for 0.1 s, straight along the row.
        EXPECT_NEAR(ball.position().x, kA0.x + kMoveSpeed * 0.1f, 1e-3f) << "dt " << dt;
        EXPECT_EQ(ball.position().y, kA0.y);
        EXPECT_EQ(ball.position().z, Move::kHeldDepth);
        rig.h.runFor(0.2f, dt);
        EXPECT_EQ(ball.position(), (Vec3{kA1.x, kA1.y, Move::kHeldDepth})) << "dt " << dt;
        EXPECT_EQ(rig.h.audio.count("panels"), 2);
    }
}

TEST_F(GameDrag, LeavingTheCellStopsThePullAndEnteringAgainResumesIt) {
    engine::GameObject& ball = held();
    pressHeld();
    rig.pointerAt(kCornerOfA1);
    rig.frame(0.05f);
    rig.pointerAt(kBetweenA0AndA1);
    rig.frame(0.05f);
    const Vec3 stopped = ball.position();
    EXPECT_FALSE(rig.cell(0, 1).get<PanelDetect>()->isMove);
    rig.frames(10);
    EXPECT_EQ(ball.position(), stopped);
    EXPECT_TRUE(rig.move(ball).onmousedown);

    rig.pointerAt(kCornerOfA1);
    rig.h.runFor(0.3f);
    EXPECT_EQ(ball.position(), (Vec3{kA1.x, kA1.y, Move::kHeldDepth}));
    // A ball released off centre stays off centre.
    rig.pointerAt(kCross);
    rig.frame();
    rig.pointerUpAt(kCross);
    rig.frame();
    EXPECT_EQ(ball.position(), (Vec3{kA1.x, kA1.y, Move::kRestingDepth}));
}

TEST_F(GameDrag, ACancelAreaDropsTheHoldAndEmptiesTheCurrentBall) {
    engine::GameObject& ball = held();
    pressHeld();
    const Vec3 before = ball.position();
    rig.pointerAt(kCancelLeft);
    rig.frame();
    EXPECT_FALSE(rig.move(ball).onmousedown);
    EXPECT_FALSE(rig.panels().currentBall);
    EXPECT_EQ(ball.position(), before);  // still at the held depth

    // With no current ball an ordinary cell neither pulls nor sounds.
    const int cuesBefore = cues();
    rig.pointerAt(kCornerOfA1);
    rig.frames(20);
    EXPECT_FALSE(rig.cell(0, 1).get<PanelDetect>()->isMove);
    EXPECT_EQ(cues(), cuesBefore);
    EXPECT_EQ(ball.position(), before);

    rig.pointerUpAt(kCornerOfA1);
    rig.frame();
    EXPECT_EQ(ball.position(), (Vec3{before.x, before.y, Move::kRestingDepth}));
}

TEST_F(GameDrag, EnteringARestingBallMakesItCurrentAndStopsTheDraggedOne) {
    engine::GameObject& dragged = held();
    engine::GameObject& resting = rig.ball(0, 1);
    pressHeld();
    rig.pointerAt(kCornerOfA1);
    rig.frame(0.05f);
    rig.pointerAt(resting.position());
    rig.frame();
    EXPECT_EQ(rig.panels().currentBall, &resting);
    EXPECT_TRUE(rig.move(dragged).onmousedown);
    EXPECT_FALSE(rig.move(resting).onmousedown);
    const Vec3 stopped = dragged.position();
    rig.frames(20);
    EXPECT_EQ(dragged.position(), stopped);

    // The release goes to the pressed ball, wherever the pointer is.
    rig.pointerUpAt(resting.position());
    rig.frame();
    EXPECT_FALSE(rig.move(dragged).onmousedown);
    EXPECT_EQ(dragged.position().z, Move::kRestingDepth);
}

TEST_F(GameDrag, PressesAreRefusedOnceTheRoundIsLostOrWon) {
    // Lost: no limit stored, so the clock runs out at once.
    GameRig lost;
    lost.start({}, -1);
    lost.frames(3);
    ASSERT_TRUE(lost.gamePlay().youLose);
    // Won: the board solved.
    GameRig won;
    won.start();
    won.frame();
    won.arrangeSolved();
    ASSERT_TRUE(won.gamePlay().youWin);

    for (GameRig* r : {&lost, &won}) {
        engine::GameObject& ball = r->ball(2, 3);
        const Vec3 at = ball.position();
        r->pointerDownAt(at);
        r->frame();
        EXPECT_FALSE(r->move(ball).onmousedown);
        EXPECT_EQ(ball.position(), at);
        r->pointerUpAt(at);
        r->frame();
        EXPECT_EQ(ball.position().z, Move::kRestingDepth);
    }
}

TEST_F(GameDrag, AfterATimeOutAHeldBallStillSoundsOnCellsButIsNotPulled) {
    engine::GameObject& ball = held();
    pressHeld();
    rig.timer().timespend = 121.0f;  // past the two-minute limit
    rig.frame();
    ASSERT_TRUE(rig.gamePlay().youLose);
    const Vec3 at = ball.position();
    const int cuesBefore = cues();
    rig.pointerAt(kCornerOfA1);
    rig.frames(20);
    EXPECT_EQ(cues(), cuesBefore + 1);
    EXPECT_EQ(ball.position(), at);
}

TEST_F(GameDrag, TheSlotRecordFollowsTheOverlaps) {
    GamePlay& gp = rig.gamePlay();
    rig.settle();
    for (int g = 0; g < 4; ++g)
        for (int p = 0; p < 4; ++p) EXPECT_EQ(gp.ABCDBalls[g].abcdBalls[p], &rig.ball(g, p));

    // Cell A1 emptied, then ball A0 set across the border of A0 and A1: it stands in both.
    engine::GameObject& a0 = rig.ball(0, 0);
    engine::GameObject& a1 = rig.ball(0, 1);
    a1.setPosition({0.0f, 0.0f, Move::kRestingDepth});
    rig.settle();
    EXPECT_FALSE(gp.ABCDBalls[0].abcdBalls[1]);
    a0.setPosition({(kA0.x + kA1.x) / 2, kA0.y, Move::kRestingDepth});
    rig.settle();
    EXPECT_EQ(gp.ABCDBalls[0].abcdBalls[0], &a0);
    EXPECT_EQ(gp.ABCDBalls[0].abcdBalls[1], &a0);

    // Two balls on one slot area; when one leaves, the other is back after one physics step.
    a0.setPosition({kA0.x, kA0.y, Move::kRestingDepth});
    a1.setPosition({kA0.x, kA0.y, Move::kRestingDepth});
    rig.settle();
    a0.setPosition({0.0f, 0.0f, Move::kRestingDepth});
    rig.frame(engine::Engine::kPhysicsStep);
    const engine::ObjectRef afterOne = gp.ABCDBalls[0].abcdBalls[0];
    EXPECT_TRUE(!afterOne || afterOne == &a1);
    rig.frame(engine::Engine::kPhysicsStep);
    EXPECT_EQ(gp.ABCDBalls[0].abcdBalls[0], &a1);
}

}  // namespace
}  // namespace quartet::test
