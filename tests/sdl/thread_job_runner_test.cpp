/*
 * Runs a job that ends only on request on a ThreadJobRunner and watches it from the test thread
 * through two atomics, one counting its steps and one telling it to finish. One test lets the job
 * complete, the other destroys the runner around it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/sdl/thread_job_runner.h"

namespace engine::sdl {
namespace {

// Steps until told to stop, counting its steps.
class Spinner final : public BackgroundJob {
public:
    std::atomic<int> steps{0};
    std::atomic<bool> finish{false};

protected:
    bool step(Clock::time_point deadline) override {
        ++steps;
        while (Clock::now() < deadline && !finish) std::this_thread::yield();
        return finish;
    }
};

TEST(ThreadJobRunner, RunsAJobOffTheCallingThreadUntilItIsDone) {
    ThreadJobRunner runner;
    auto job = std::make_shared<Spinner>();
    runner.start(job);
    // One five-second limit covers both waits, so a job that never runs or never ends fails an
    // expectation instead of spinning here forever.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (job->steps == 0 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    EXPECT_GT(job->steps, 0) << "it started without a frame to give it time";
    EXPECT_FALSE(job->done());
    job->finish = true;
    while (!job->done() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    EXPECT_TRUE(job->done());
    runner.betweenFrames();
}

TEST(ThreadJobRunner, ItsEndCancelsAndWaitsForARunningJob) {
    auto job = std::make_shared<Spinner>();
    {
        ThreadJobRunner runner;
        runner.start(job);
    }
    EXPECT_TRUE(job->cancelled());
    EXPECT_FALSE(job->done());
    // The job may not have had a step before the runner went, so the count is compared with itself
    // later, not with a number.
    const int steps = job->steps;
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_EQ(job->steps, steps) << "no thread steps it any more";
}

}  // namespace
}  // namespace engine::sdl
