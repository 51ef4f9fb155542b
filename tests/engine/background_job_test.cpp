#include <gtest/gtest.h>

#include <memory>

#include "engine/background_job.h"
#include "engine/headless/harness.h"

namespace engine {
namespace {

// Counts to a goal, one unit a step.
class Counter final : public BackgroundJob {
public:
    explicit Counter(int goal) : goal_(goal) {}
    int count = 0;

protected:
    bool step(Clock::time_point) override { return ++count >= goal_; }

private:
    int goal_;
};

TEST(BackgroundJobs, WithoutThreadsTheyGetOneSliceAfterEachFrameInTurn) {
    headless::Harness h;
    h.build([](Scene&) {});
    auto a = std::make_shared<Counter>(3);
    auto b = std::make_shared<Counter>(2);
    h.engine.startJob(a);
    h.engine.startJob(b);
    h.frame();
    EXPECT_EQ(a->count + b->count, 1) << "one slice a frame, whatever the number of jobs";
    for (int i = 0; i < 10 && !(a->done() && b->done()); ++i) h.frame();
    EXPECT_TRUE(a->done());
    EXPECT_TRUE(b->done());
    EXPECT_EQ(a->count, 3);
    EXPECT_EQ(b->count, 2);
    h.frames(3);
    EXPECT_EQ(a->count, 3) << "a finished job gets no more steps";
}

// A job whose result waits for frames that run anyway lets a still loop
// rest, and still gets the slice of every frame that does run.
class QuietCounter final : public BackgroundJob {
public:
    int count = 0;
    bool keepsLoopAwake() const override { return false; }

protected:
    bool step(Clock::time_point) override { return ++count >= 3; }
};

TEST(BackgroundJobs, AJobThatNeedNotKeepTheLoopAwakeLetsItRestAndStepsWithTheFramesThatRun) {
    headless::Harness h;
    h.build([](Scene&) {});
    h.frames(10);  // past the frames a fresh scene settles in
    auto quiet = std::make_shared<QuietCounter>();
    h.engine.startJob(quiet);
    EXPECT_FALSE(h.engine.jobs().wantsFrames());
    EXPECT_GT(h.engine.secondsUntilDue(), 0.0) << "nothing else is due: the loop may sleep";
    h.frame();
    EXPECT_EQ(quiet->count, 1);

    auto awake = std::make_shared<Counter>(5);
    h.engine.startJob(awake);
    EXPECT_TRUE(h.engine.jobs().wantsFrames()) << "one job that wants frames is enough";
    EXPECT_EQ(h.engine.secondsUntilDue(), 0.0);
}

TEST(BackgroundJobs, ACancelledJobGetsNoMoreStepsAndIsNotDone) {
    SlicedJobRunner runner;
    auto job = std::make_shared<Counter>(100);
    runner.start(job);
    runner.betweenFrames();
    job->cancel();
    runner.betweenFrames();
    runner.betweenFrames();
    EXPECT_EQ(job->count, 1);
    EXPECT_FALSE(job->done());
    EXPECT_EQ(runner.pending(), 0u);
}

}  // namespace
}  // namespace engine
