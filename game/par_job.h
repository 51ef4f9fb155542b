#pragma once

#include <atomic>
#include <chrono>

#include "engine/background_job.h"
#include "game/fewest_moves.h"

namespace quartet {

// A round's par, worked out off the frame: hand it to the engine's job
// runner (`engine.startJob`) as the round begins and read `par()` once
// `done()`. It owns a copy of the board, so nothing it reads changes under
// it while a worker thread runs it. After `limit` of searching, or once it
// holds as many boards as `limits` allow, it settles for the best plan found
// ("best known").
class ParJob final : public engine::BackgroundJob {
public:
    explicit ParJob(const planner::Board& board, std::chrono::milliseconds limit = std::chrono::seconds(10),
                    planner::SearchLimits limits = {})
        : search_(board, limits), limit_(limit) {}

    // Final once done().
    const planner::Par& par() const { return search_.result(); }

    // Early on the search keeps the loop running: where it runs in slices
    // between frames (the page), a still round would give it no time, and a
    // hint asked for before the first move could not follow a proven plan.
    // Most boards are proven within that start. After it the par is read at
    // a hint and at the win, which come with frames of their own, so a still
    // round rests and the search goes on in the frames that do run.
    bool keepsLoopAwake() const override { return wantsFrames_.load(std::memory_order_relaxed); }

    // The start: this much searching, or this many steps, whichever ends
    // first (a second of the page's four-millisecond slices; on a worker
    // thread's longer steps the time ends it).
    static constexpr auto kAwakeSearch = std::chrono::seconds(1);
    static constexpr int kAwakeSteps = 250;

protected:
    bool step(Clock::time_point deadline) override {
        const auto start = Clock::now();
        const auto left = limit_ - searched_;
        const bool over = deadline - start >= left;
        const bool finished = search_.step(over ? start + left : deadline);
        searched_ += Clock::now() - start;
        if (!finished && searched_ >= limit_) search_.stop();
        if (search_.finished() || searched_ >= kAwakeSearch || ++steps_ >= kAwakeSteps)
            wantsFrames_.store(false, std::memory_order_relaxed);
        return search_.finished();
    }

private:
    planner::FewestMovesSearch search_;
    Clock::duration limit_;
    Clock::duration searched_{};
    int steps_ = 0;
    // Read on the main thread while a worker may be running the steps.
    std::atomic<bool> wantsFrames_{true};
};

}  // namespace quartet
