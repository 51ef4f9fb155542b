#pragma once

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

    // The par is read at a hint and at the win, which come with frames of
    // their own: a still round need not stay awake for the search.
    bool keepsLoopAwake() const override { return false; }

protected:
    bool step(Clock::time_point deadline) override {
        const auto start = Clock::now();
        const auto left = limit_ - searched_;
        const bool over = deadline - start >= left;
        const bool finished = search_.step(over ? start + left : deadline);
        searched_ += Clock::now() - start;
        if (!finished && searched_ >= limit_) search_.stop();
        return search_.finished();
    }

private:
    planner::FewestMovesSearch search_;
    Clock::duration limit_;
    Clock::duration searched_{};
};

}  // namespace quartet
