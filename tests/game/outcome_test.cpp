/*
 * Plays rounds to a win, a loss or a pause and checks the flags, the objects shown, the clock and
 * the ad counter. The tests bring the rig to a state, let frames run and read what changed. The
 * fixture's tests start from a solved board whose win is held back by a ball still pressed.
 */
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace quartet::test {
namespace {

using engine::Vec3;

TEST(GameOutcome, AWinStopsTheClockShowsTheMessageAndIsCountedOnce) {
    GameRig rig;
    rig.start();
    rig.runFor(2.0f);
    ASSERT_FALSE(rig.gamePlay().youWin);
    EXPECT_TRUE(rig.timer().usingTimer);
    EXPECT_TRUE(rig.shown("TimeFrame"));
    rig.arrangeSolved();
    GamePlay& gp = rig.gamePlay();
    EXPECT_TRUE(gp.youWin);
    EXPECT_TRUE(rig.shown("YouWin"));
    EXPECT_FALSE(rig.shown("TimeFrame"));
    EXPECT_FALSE(rig.shown("YouLose"));
    EXPECT_FALSE(rig.timer().usingTimer);
    // Sampled after the win: a clock still running would change it over the next 120 frames, and a
    // win reported every frame would push the counter past 1.
    const float spent = rig.timer().timespend;
    rig.frames(120);
    EXPECT_EQ(rig.timer().timespend, spent);
    EXPECT_TRUE(gp.youWin);
    EXPECT_EQ(rig.ads().adsCounter(), 1);
}

TEST(GameOutcome, ALossShowsTheMessageEveryFrameAndIsCountedOnce) {
    GameRig rig;
    // A limit of -1 is used up from the start, so the loss comes without playing a round out.
    rig.start({}, -1);
    rig.frames(120);
    GamePlay& gp = rig.gamePlay();
    EXPECT_TRUE(gp.youLose);
    EXPECT_FALSE(gp.youWin);
    EXPECT_TRUE(rig.shown("YouLose"));
    EXPECT_FALSE(rig.shown("YouWin"));
    EXPECT_EQ(rig.ads().adsCounter(), 1);

    // Offline the step leaves the message to the connectivity watch...
    gp.noInternet = true;
    rig.object("YouLose").setActive(false);
    rig.frames(10);
    EXPECT_FALSE(rig.shown("YouLose"));
    // ...and shows it again once back online.
    gp.noInternet = false;
    rig.frame();
    EXPECT_TRUE(rig.shown("YouLose"));
    EXPECT_EQ(rig.ads().adsCounter(), 1);
}

TEST(GameOutcome, PausedTheLossMessageIsHiddenAndNothingElseMoves) {
    GameRig rig;
    rig.start();
    rig.frame();
    rig.timer().StopTimer();
    // Both objects are set by hand to the opposite of a running round, so the test sees whether a
    // paused step writes them: the message must go, the clock frame must stay off.
    rig.object("YouLose").setActive(true);
    rig.object("TimeFrame").setActive(false);
    const float spent = rig.timer().timespend;
    rig.frames(30);
    EXPECT_FALSE(rig.shown("YouLose"));
    EXPECT_FALSE(rig.shown("TimeFrame"));  // the pause keeps the clock as it left it
    EXPECT_FALSE(rig.timer().usingTimer);
    EXPECT_EQ(rig.timer().timespend, spent);
    EXPECT_EQ(rig.ads().adsCounter(), 0);
}

// All balls solved but the one of cell A1, which waits in the cross; then it
// is pressed and pulled onto A1 by the pointer.
class GameOutcomeHeld : public ::testing::Test {
protected:
    void SetUp() override {
        rig.start();
        rig.frame();
        // With false the slot record is not written yet, so the last ball can be moved away before
        // the board counts as solved and is won.
        rig.arrangeSolved(false);
        last = &rig.ballAt(0, 1);
        last->setPosition({crossPlace(2, 0).x, crossPlace(2, 0).y, Move::kRestingDepth});
        rig.settle();
        ASSERT_FALSE(rig.gamePlay().correct);
        rig.pointerDownAt(last->position());
        rig.frame();
        rig.pointerAt(cellCentre(0, 1));
        // Half a second gives the pressed ball time to reach the pointer; it then stands at the
        // held depth, not the resting one.
        rig.h.runFor(0.5f);
        ASSERT_EQ(last->position(), (Vec3{cellCentre(0, 1).x, cellCentre(0, 1).y, Move::kHeldDepth}));
        ASSERT_TRUE(rig.move(*last).onmousedown);
    }
    GameRig rig;
    engine::GameObject* last = nullptr;
};

TEST_F(GameOutcomeHeld, ASolvedBoardWaitsForTheReleaseOfTheCurrentBall) {
    GamePlay& gp = rig.gamePlay();
    EXPECT_TRUE(gp.correct && gp.correct1 && gp.correct2 && gp.correct3);
    EXPECT_FALSE(gp.youWin);
    const float spent = rig.timer().timespend;
    rig.frames(10);
    EXPECT_GT(rig.timer().timespend, spent);  // the clock still runs

    rig.pointerUpAt(cellCentre(0, 1));
    rig.frame();
    EXPECT_TRUE(gp.youWin);
    EXPECT_EQ(rig.ads().adsCounter(), 1);
}

TEST_F(GameOutcomeHeld, ARestingBallMadeCurrentLetsTheHeldBoardWin) {
    // Pointing at a resting ball makes it the current one without any release. The win waits on
    // the current ball alone, so the pressed ball no longer holds it back.
    rig.pointerAt(rig.ballAt(0, 0).position());
    rig.frame();
    EXPECT_TRUE(rig.move(*last).onmousedown);
    EXPECT_TRUE(rig.gamePlay().youWin);
}

TEST_F(GameOutcomeHeld, ReleasedAfterTheTimeOutTheRoundIsBothWonAndLost) {
    rig.h.ads.ready[""] = true;
    // Written directly instead of playing two minutes: 121 is past the limit of 120, so the next
    // frame loses.
    rig.timer().timespend = 121.0f;
    rig.frame();
    GamePlay& gp = rig.gamePlay();
    ASSERT_TRUE(gp.youLose);
    EXPECT_FALSE(gp.youWin);
    const float stopped = rig.timer().timespend;

    rig.pointerUpAt(cellCentre(0, 1));
    rig.frame();
    EXPECT_TRUE(gp.youWin);
    EXPECT_TRUE(rig.shown("YouWin"));
    EXPECT_TRUE(rig.shown("YouLose"));
    EXPECT_EQ(rig.ads().adsCounter(), 2);
    EXPECT_EQ(rig.h.ads.shown.size(), 1u);  // the second report shows an interstitial
    // The win after the loss still stores a record, with the time at which the loss stopped the
    // clock.
    EXPECT_EQ(rig.h.store.getFloat("1TimeRecord2min"), stopped);
}

}  // namespace
}  // namespace quartet::test
