#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <vector>

namespace engine {

// Work too long for one frame (a search, say), done in steps. Each step
// works until its deadline and says whether the work is done. A runner
// gives a job its steps, one at a time, on one thread or between frames;
// the job's owner on the main thread asks done() before reading its result.
class BackgroundJob {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~BackgroundJob() = default;

    // True once the last step has returned; the job's result may be read.
    bool done() const { return done_.load(std::memory_order_acquire); }
    // Asks the runner to give it no more steps; done() stays false.
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    // Whether the loop must keep running frames while this job is under
    // way. A job whose result is only read when frames run anyway (at an
    // input, say) says no: a still screen may then rest, and between frames
    // the job gets only the slices of the frames that run.
    virtual bool keepsLoopAwake() const { return true; }

    // For runners: one step, unless cancelled or done. True when the
    // runner can forget the job.
    bool runStep(Clock::time_point deadline);

protected:
    virtual bool step(Clock::time_point deadline) = 0;

private:
    std::atomic<bool> done_{false};
    std::atomic<bool> cancelled_{false};
};

// Where jobs get their time.
class JobRunner {
public:
    virtual ~JobRunner() = default;
    virtual void start(std::shared_ptr<BackgroundJob> job) = 0;
    // Called on the main thread after each frame.
    virtual void betweenFrames() {}
    // True while a job is under way: a loop that rests keeps running frames
    // (sliced jobs get their time there; a finished job is seen there).
    virtual bool wantsFrames() const = 0;
};

// Gives each job steps of at most `slice` after every frame, in turn, so a
// frame grows by no more than one slice (for a back end without threads).
class SlicedJobRunner final : public JobRunner {
public:
    explicit SlicedJobRunner(std::chrono::microseconds slice = std::chrono::microseconds(4000)) : slice_(slice) {}
    void start(std::shared_ptr<BackgroundJob> job) override { jobs_.push_back(std::move(job)); }
    void betweenFrames() override;
    std::size_t pending() const { return jobs_.size(); }
    bool wantsFrames() const override;

private:
    std::chrono::microseconds slice_;
    std::vector<std::shared_ptr<BackgroundJob>> jobs_;
    std::size_t next_ = 0;
};

}  // namespace engine
