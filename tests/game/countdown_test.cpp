/*
 * Plays rounds on a GameRig and checks the clock text, the beeps of the last ten seconds, the
 * time-out and the pauses. A frame works from the time spent before it began and adds its own
 * length afterwards, so the text lags one frame behind timespend; the frame counts in these tests
 * depend on that. Two kinds of pause act on the same balls, clock and flags: the player's, through
 * StopTimer and ContinueTimer, and the connectivity one, through STimer and CTimer.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game_fixture.h"

namespace quartet::test {
namespace {

// Demands that the balls agree: with some shown and some hidden, both allBalls(rig, true) and
// allBalls(rig, false) are false.
bool allBalls(const GameRig& rig, bool shown) {
    for (const TheBalls& group : rig.gamePlay().theBalls)
        for (const engine::ObjectRef& ball : group.balls)
            if (ball->activeSelf() != shown) return false;
    return true;
}

// A running total since the rig started, so tests compare it before and after a step.
int beeps(const GameRig& rig) { return rig.h.audio.count("time"); }

struct ClockCase {
    int limit;
    float elapsed;  // timespend when the frame runs
    const char* text;
};

TEST(GameCountdown, ClockTextIsMinutesAndSecondsTwoDigitsEach) {
    // Fractions of the remaining time are cut off, not rounded: 31 - 1.01 = 29.99 shows 00:29, and
    // 300 - 0.001 already shows 04:59. A remaining time of exactly zero shows 00:00 and is not yet
    // a loss.
    const ClockCase cases[] = {
        {300, 0.0f, "05:00"},  {300, 0.001f, "04:59"}, {120, 58.8f, "01:01"}, {31, 0.0f, "00:31"},
        {31, 0.1f, "00:30"},   {31, 1.0f, "00:30"},    {31, 1.01f, "00:29"},  {60, 50.01f, "00:09"},
        {60, 59.6f, "00:00"},  {60, 60.0f, "00:00"},   {240, 0.0f, "04:00"},  {180, 0.5f, "02:59"},
    };
    for (const ClockCase& c : cases) {
        GameRig rig;
        rig.start({}, c.limit);
        EXPECT_EQ(rig.timer().timeStamp(), static_cast<float>(c.limit));
        // Written directly, so one frame is enough to see the clock at any moment of the round.
        rig.timer().timespend = c.elapsed;
        rig.frame();
        EXPECT_EQ(rig.clockText(), c.text) << c.limit << " s limit after " << c.elapsed << " s";
        EXPECT_FALSE(rig.gamePlay().youLose);
    }
}

TEST(GameCountdown, ThirtySecondRoundBeepsOncePerLastSecondAndTimesOutAfter31Seconds) {
    GameRig rig;
    rig.start({}, 31);
    std::string last;
    std::set<std::string> beeped;
    int frames = 0;
    // The cap on frames ends the loop if the round never times out; the assertion after it then
    // fails.
    while (!rig.gamePlay().youLose && frames < 40 * 60) {
        // Read before the frame, because this is the value by which the frame decides on the
        // time-out.
        const float before = rig.timer().timespend;
        const int beepsBefore = beeps(rig);
        rig.frame();
        ++frames;
        if (rig.gamePlay().youLose) {
            EXPECT_GT(before, 31.0f);  // only once the remaining time is below zero
            break;
        }
        const std::string text = rig.clockText();
        if (frames == 1) {
            // The first frame runs with nothing spent; after it any small amount brings the text
            // down to 30.
            EXPECT_EQ(text, "00:31");
        } else if (frames == 2) {
            EXPECT_EQ(text, "00:30");
        }
        // Comparing as text works because both fields always have two digits, so text order is
        // time order.
        const bool lastTen = text <= "00:09";
        // The first frame showing each of the last ten texts beeps, and only it.
        EXPECT_EQ(beeps(rig) - beepsBefore, (lastTen && text != last) ? 1 : 0) << text;
        if (lastTen) beeped.insert(text);
        last = text;
    }
    ASSERT_TRUE(rig.gamePlay().youLose);
    EXPECT_EQ(beeps(rig), 10);
    // Ten beeps and ten different texts together mean one beep for each second from 9 down to 0.
    EXPECT_EQ(beeped.size(), 10u);
    // The time-out swaps the clock for the time-up message and stops the clock.
    EXPECT_EQ(rig.clockText(), "00:00");
    EXPECT_FALSE(rig.shown("Clock"));
    EXPECT_TRUE(rig.shown("TimesUp"));
    EXPECT_FALSE(rig.timer().usingTimer);
    EXPECT_LT(rig.timer().timeLeft(), 0.0f);
    // Further frames must neither add time nor beep once the round is over.
    const float stopped = rig.timer().timespend;
    rig.frames(30);
    EXPECT_EQ(rig.timer().timespend, stopped);
    EXPECT_EQ(beeps(rig), 10);
}

TEST(GameCountdown, ExactlyZeroStillShowsAndTheTimeOutComesBelowZero) {
    GameRig rig;
    rig.start({}, 60);
    // Frame n starts with (n - 1) * 0.25 s spent, so 240 * 0.25 = 60. A quarter is exact in
    // binary, so the sum has no rounding error.
    rig.frames(241, 0.25f);  // the 241st frame runs at exactly 60 s spent
    EXPECT_EQ(rig.clockText(), "00:00");
    EXPECT_FALSE(rig.gamePlay().youLose);
    EXPECT_EQ(beeps(rig), 10);
    rig.frame(0.25f);
    EXPECT_TRUE(rig.gamePlay().youLose);
}

TEST(GameCountdown, ALongFrameSkipsTheBeepsOfTheSecondsItJumps) {
    GameRig rig;
    rig.start({}, 60);
    // The last of these frames starts at 50.25 s with 9.75 s left, and it is the first to show
    // 00:09, so one beep has sounded.
    rig.frames(202, 0.25f);  // 50.5 s spent; this frame shows 00:09
    EXPECT_EQ(rig.clockText(), "00:09");
    // This frame itself still shows 00:09, starting at 50.5 s; its length moves the clock to 53.5
    // s, which the next frame shows.
    rig.frame(3.0f);  // the next frame shows 00:06
    rig.frame(0.25f);
    EXPECT_EQ(rig.clockText(), "00:06");
    EXPECT_EQ(beeps(rig), 2);
    rig.runFor(10.0f, 0.25f);
    EXPECT_TRUE(rig.gamePlay().youLose);
    EXPECT_EQ(beeps(rig), 8);  // 9 and 6 to 0
}

TEST(GameCountdown, PausingInTheLastTenSecondsReplaysNoBeep) {
    GameRig rig;
    rig.start({}, 60);
    rig.runFor(55.0f, 0.25f);
    const int sofar = beeps(rig);
    const std::string text = rig.clockText();
    const float spent = rig.timer().timespend;
    rig.timer().StopTimer();
    rig.runFor(5.0f, 0.25f);
    EXPECT_EQ(rig.timer().timespend, spent);
    EXPECT_EQ(rig.clockText(), text);
    rig.timer().ContinueTimer();
    rig.frame(0.25f);
    // The first frame after the pause still shows the second that has already beeped.
    EXPECT_EQ(beeps(rig), sofar);
    rig.runFor(10.0f, 0.25f);
    // The pause neither added a beep nor lost one.
    EXPECT_EQ(beeps(rig), 10);
}

// Columns: timer, balls shown, GamePlay.pause, usingTimer, clock label shown, paused text shown.
struct PauseColumns {
    bool timer, balls, pause, usingTimer, clock, paused;
};

void expectColumns(const GameRig& rig, const PauseColumns& want, const char* what) {
    const Timer& t = rig.timer();
    EXPECT_EQ(t.timer, want.timer) << what;
    EXPECT_TRUE(allBalls(rig, want.balls)) << what;
    EXPECT_EQ(rig.gamePlay().pause, want.pause) << what;
    EXPECT_EQ(t.usingTimer, want.usingTimer) << what;
    EXPECT_EQ(rig.shown("Clock"), want.clock) << what;
    EXPECT_EQ(rig.shown("Paused"), want.paused) << what;
}

// The player's pause shows the paused text and clears timer; the connectivity pause hides the
// balls and the clock but leaves timer set. While both hold, the player's shows, and CTimer alone
// does not lift it.
TEST(GameCountdown, TheFourPauseOperationsAndHowThePausesStack) {
    GameRig rig;
    rig.start();
    rig.frame();
    Timer& t = rig.timer();

    t.StopTimer();
    expectColumns(rig, {false, false, true, false, false, true}, "StopTimer");
    t.STimer();
    expectColumns(rig, {false, false, true, false, false, true}, "STimer over the player's pause");
    t.CTimer();
    expectColumns(rig, {false, false, true, false, false, true}, "CTimer while the player's pause holds");
    rig.frames(5);
    expectColumns(rig, {false, false, true, false, false, true}, "frames while both pauses hold");
    t.ContinueTimer();
    expectColumns(rig, {true, true, false, true, true, false}, "ContinueTimer");

    t.STimer();
    expectColumns(rig, {true, false, true, false, false, false}, "STimer");
    const float spent = t.timespend;
    // Repeating STimer does not stack: the single CTimer after the loop resumes play.
    for (int i = 0; i < 10; ++i) {
        t.STimer();  // the connectivity watch repeats it every offline frame
        rig.frame();
    }
    EXPECT_EQ(t.timespend, spent);
    t.CTimer();
    expectColumns(rig, {true, true, false, true, true, false}, "CTimer");
    rig.frame();
    EXPECT_GT(t.timespend, spent);
}

// Going offline hides the win message and the balls. Coming back restores them, but must not
// restart a clock that the win had stopped.
TEST(GameCountdown, WonThenOfflineThenOnlineKeepsTheClockStopped) {
    GameRig rig;
    rig.start();
    rig.frame();
    rig.arrangeSolved();
    ASSERT_TRUE(rig.gamePlay().youWin);
    Timer& t = rig.timer();
    t.STimer();
    EXPECT_TRUE(allBalls(rig, false));
    EXPECT_FALSE(rig.shown("YouWin"));
    t.CTimer();
    EXPECT_TRUE(allBalls(rig, true));
    EXPECT_TRUE(rig.shown("YouWin"));
    EXPECT_TRUE(rig.gamePlay().pause);
    EXPECT_FALSE(t.usingTimer);
    EXPECT_FALSE(rig.shown("Clock"));
}

TEST(GameCountdown, TimedOutWhileOnlineTheResumeIsUndoneByTheNextTextStep) {
    GameRig rig;
    rig.start({}, -1);  // no limit stored: the round is lost at once
    rig.frames(2);
    ASSERT_TRUE(rig.gamePlay().youLose);
    Timer& t = rig.timer();
    // Repeated, since each resume turns the clock on again and each following frame must turn it
    // off again.
    for (int i = 0; i < 3; ++i) {
        t.CTimer();
        EXPECT_TRUE(t.usingTimer);
        EXPECT_TRUE(rig.shown("Clock"));
        EXPECT_TRUE(rig.shown("YouLose"));
        rig.frame();
        EXPECT_FALSE(t.usingTimer);
        EXPECT_FALSE(rig.shown("Clock"));
        EXPECT_TRUE(rig.shown("TimesUp"));
        EXPECT_TRUE(rig.gamePlay().youLose);
    }
}

TEST(GameCountdown, GetTimeValuesSplitsHoursMinutesSecondsAndHundredths) {
    GameRig rig;
    rig.start();
    struct {
        float time, h, m, s, cs;
    } const cases[] = {{0.0f, 0, 0, 0, 0}, {59.5f, 0, 0, 59, 50}, {3725.25f, 1, 2, 5, 25}, {7322.0f, 2, 2, 2, 0}};
    // For example, 3725.25 s is 1 * 3600 + 2 * 60 + 5 with a quarter second left, which gives 25
    // hundredths.
    for (const auto& c : cases) {
        // Starting from -1 makes an output that is never written fail, even where zero is
        // expected.
        float h = -1, m = -1, s = -1, cs = -1;
        rig.timer().GetTimeValues(c.time, h, m, s, cs);
        EXPECT_EQ(h, c.h) << c.time;
        EXPECT_EQ(m, c.m) << c.time;
        EXPECT_EQ(s, c.s) << c.time;
        EXPECT_EQ(cs, c.cs) << c.time;
    }
}

}  // namespace
}  // namespace quartet::test
