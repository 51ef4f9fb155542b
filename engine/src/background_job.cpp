#include "engine/background_job.h"

namespace engine {

bool BackgroundJob::runStep(Clock::time_point deadline) {
    if (cancelled() || done()) return true;
    if (!step(deadline)) return false;
    done_.store(true, std::memory_order_release);
    return true;
}

void SlicedJobRunner::betweenFrames() {
    if (jobs_.empty()) return;
    // One job a frame, taking turns, so one slice is all a frame pays.
    if (next_ >= jobs_.size()) next_ = 0;
    const auto at = jobs_.begin() + static_cast<std::ptrdiff_t>(next_);
    if ((*at)->runStep(BackgroundJob::Clock::now() + slice_)) jobs_.erase(at);
    else ++next_;
}

bool SlicedJobRunner::wantsFrames() const {
    for (const auto& job : jobs_)
        if (job->keepsLoopAwake()) return true;
    return false;
}

}  // namespace engine
