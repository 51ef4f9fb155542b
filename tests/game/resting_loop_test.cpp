// The round's timing on a loop that sleeps until something is due (as the
// desktop's does) against the same round at a steady sixty frames a second:
// every change the clock shows, every warning beep and the time-out come at
// the same moment, to the frame, while the sleeping loop runs a small share
// of the frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_fixture.h"

namespace quartet::test {
namespace {

using engine::headless::Harness;

// What the player sees and hears change, and the loop time of the frame that showed it.
struct Moment {
    double at;
    std::string clock;
    int beeps;
    bool lost;
};

class Timeline {
public:
    explicit Timeline(const GameRig& rig) : rig_(rig) {}
    void look(double now) {
        const Moment m{now, rig_.clockText(), rig_.h.audio.count("time"), rig_.gamePlay().youLose};
        if (seen_.empty() || m.clock != seen_.back().clock || m.beeps != seen_.back().beeps || m.lost != seen_.back().lost)
            seen_.push_back(m);
    }
    const std::vector<Moment>& seen() const { return seen_; }

private:
    const GameRig& rig_;
    std::vector<Moment> seen_;
};

// A round of `limit` seconds to its time-out and a little past, at sixty frames a second.
std::vector<Moment> steadyRound(int limit, int& frames) {
    GameRig rig;
    rig.start({}, limit);
    Timeline timeline(rig);
    frames = 0;
    // The first frame at once, as the sleeping loop's; then one every 1/60 s.
    for (int k = 0; k <= (limit + 3) * 60; ++k) {
        rig.frame(k == 0 ? 0.0f : Harness::kFrame);
        ++frames;
        timeline.look(k * static_cast<double>(Harness::kFrame));
    }
    return timeline.seen();
}

std::vector<Moment> restingRound(int limit, int& frames) {
    GameRig rig;
    rig.start({}, limit);
    Timeline timeline(rig);
    frames = rig.h.restFor(limit + 3.0, [&](double now) { timeline.look(now); });
    return timeline.seen();
}

void expectSameMoments(const std::vector<Moment>& steady, const std::vector<Moment>& resting) {
    ASSERT_EQ(resting.size(), steady.size());
    for (std::size_t i = 0; i < steady.size(); ++i) {
        SCOPED_TRACE("moment " + std::to_string(i) + ": " + steady[i].clock);
        EXPECT_EQ(resting[i].clock, steady[i].clock);
        EXPECT_EQ(resting[i].beeps, steady[i].beeps);
        EXPECT_EQ(resting[i].lost, steady[i].lost);
        // Within one frame of each other (and the loop's millisecond rounding).
        EXPECT_NEAR(resting[i].at, steady[i].at, Harness::kFrame + 0.002);
    }
}

TEST(GameRestingLoop, TheCountdownBeepsAndTimeOutComeAtTheSameFrameAsAtSixtyFramesASecond) {
    for (const int limit : {31, 60}) {
        SCOPED_TRACE(std::to_string(limit) + " s round");
        int steadyFrames = 0, restingFrames = 0;
        const std::vector<Moment> steady = steadyRound(limit, steadyFrames);
        const std::vector<Moment> resting = restingRound(limit, restingFrames);
        // Every second shown, ten beeps, the time-out.
        ASSERT_GE(steady.size(), static_cast<std::size_t>(limit + 2));
        EXPECT_EQ(steady.back().beeps, 10);
        EXPECT_TRUE(steady.back().lost);
        expectSameMoments(steady, resting);
        // A handful of frames a second of the clock, not sixty.
        EXPECT_LT(restingFrames, 8 * (limit + 3)) << restingFrames << " frames against " << steadyFrames;
    }
}

TEST(GameRestingLoop, APausedRoundRunsNoFrameUntilInputAndThenGoesOnWhereItStood) {
    GameRig rig;
    rig.start({}, 60);
    rig.runFor(2.0f);
    rig.timer().StopTimer();
    const float spent = rig.timer().timespend;
    const std::string text = rig.clockText();
    // A frame or two to see the pause through, then nothing is due at all.
    const int frames = rig.h.restFor(10.0);
    EXPECT_LE(frames, 5);
    EXPECT_EQ(rig.h.engine.secondsUntilDue(), engine::kNothingDue);
    EXPECT_EQ(rig.timer().timespend, spent);
    EXPECT_EQ(rig.clockText(), text);

    // Input wakes the loop at once; the resumed clock is due again within its second.
    rig.timer().ContinueTimer();
    rig.h.engine.pointerMove({10.0f, 10.0f});
    EXPECT_EQ(rig.h.engine.secondsUntilDue(), 0.0);
    rig.h.restFor(3.0);
    EXPECT_LE(rig.h.engine.secondsUntilDue(), 1.0);
    EXPECT_NEAR(rig.timer().timespend, spent + 3.0f, 1.0f);
    EXPECT_NE(rig.clockText(), text);
}

TEST(GameRestingLoop, ADraggedBallIsSeenThroughToItsCellAndTheWinBeforeTheLoopRests) {
    GameRig rig;
    rig.start({}, 120);
    rig.frame();
    rig.arrangeSolved(false);  // the balls stand solved, the slot record not yet written
    ASSERT_FALSE(rig.gamePlay().youWin);
    // Nothing more from outside: the loop alone must carry the physics steps
    // that write the record, and the win they bring, before it sleeps.
    rig.h.restFor(0.5);
    EXPECT_TRUE(rig.gamePlay().youWin);
    EXPECT_TRUE(rig.shown("YouWin"));
}

}  // namespace
}  // namespace quartet::test
