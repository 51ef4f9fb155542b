#pragma once

#include <memory>
#include <thread>
#include <vector>

#include "engine/background_job.h"

namespace engine::sdl {

// Runs each job on a worker thread of its own, in steps of a fraction of a
// second so a cancelled job ends soon. The destructor cancels what is still
// running and waits for it.
class ThreadJobRunner final : public JobRunner {
public:
    ThreadJobRunner() = default;
    ThreadJobRunner(const ThreadJobRunner&) = delete;
    ThreadJobRunner& operator=(const ThreadJobRunner&) = delete;
    ~ThreadJobRunner() override;

    void start(std::shared_ptr<BackgroundJob> job) override;
    // Joins the threads whose job has ended.
    void betweenFrames() override;
    // A job that keeps the loop awake does until its thread is joined (so
    // its end is seen at once); any other runs on while the loop rests.
    bool wantsFrames() const override;

private:
    struct Worker {
        std::shared_ptr<BackgroundJob> job;
        std::shared_ptr<std::atomic<bool>> finished;
        std::thread thread;
    };
    std::vector<Worker> workers_;
};

}  // namespace engine::sdl
