/*
 * Runs each background job on its own thread in steps of bounded deadline; a shared flag tells the
 * owner when a thread can be joined without a long wait.
 */
#include "engine/sdl/thread_job_runner.h"

#include <algorithm>

namespace engine::sdl {

namespace {
constexpr auto kStep = std::chrono::milliseconds(50);
}

ThreadJobRunner::~ThreadJobRunner() {
    // Every job is cancelled before the first join, so they wind down together instead of one
    // after another.
    for (Worker& w : workers_) w.job->cancel();
    for (Worker& w : workers_) w.thread.join();
}

void ThreadJobRunner::start(std::shared_ptr<BackgroundJob> job) {
    betweenFrames();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([job, finished] {
        while (!job->runStep(BackgroundJob::Clock::now() + kStep)) {
        }
        finished->store(true, std::memory_order_release);
    });
    workers_.push_back({std::move(job), std::move(finished), std::move(thread)});
}

void ThreadJobRunner::betweenFrames() {
    for (Worker& w : workers_)
        if (w.finished->load(std::memory_order_acquire)) w.thread.join();
    // A joined thread is no longer joinable, which marks its entry; erasing a joinable one would
    // terminate the program.
    std::erase_if(workers_, [](const Worker& w) { return !w.thread.joinable(); });
}

bool ThreadJobRunner::wantsFrames() const {
    return std::any_of(workers_.begin(), workers_.end(), [](const Worker& w) { return w.job->keepsLoopAwake(); });
}

}  // namespace engine::sdl
