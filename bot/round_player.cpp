/*
 * Plays a round through the pointer as a state machine that beforeFrame steps through: Plan,
 * Press, Glide, Settle, Release, Check. board_ holds the board the current move starts from, and
 * plan_ names its balls and cells by index into it. next_ moves on only in Check, once the board
 * read after the release matches the plan. A mismatch or a used-up plan leads back to Plan.
 */
#include "bot/round_player.h"

#include <cmath>

#include "engine/camera.h"
#include "game/game_play.h"
#include "game/object_names.h"

namespace quartet::bot {
namespace {

const GamePlay* roundOf(const engine::Scene& scene) {
    engine::GameObject* object = scene.find(names::kGamePlay);
    return object ? object->get<GamePlay>() : nullptr;
}

bool sameBoard(const planner::Board& a, const planner::Board& b) { return a.ballOn == b.ballOn; }

// Frames to wait for a ball to reach its last cell before letting go anyway.
constexpr int kSettleFrames = 30;

}  // namespace

engine::Vec2 RoundPlayer::screenOf(const engine::Engine& engine, engine::Vec3 world) const {
    const engine::Camera* camera = engine.scene() ? engine.scene()->mainCamera() : nullptr;
    return camera ? camera->worldToScreen(world, engine.screen()) : engine::Vec2{};
}

// The move under way still counts, since next_ stays on it until Check.
std::vector<planner::PlannedMove> RoundPlayer::remainingPlan() const {
    if (next_ >= plan_.size()) return {};
    return {plan_.begin() + static_cast<std::ptrdiff_t>(next_), plan_.end()};
}

void RoundPlayer::plan(const engine::Scene& scene) {
    board_ = readBoard(scene);
    if (!board_) return;  // hidden balls (a pause): try again next frame
    if (planner::isSolved(board_->board)) return;  // the win comes with the frame after the release
    if (plansMade_ >= settings_.maxPlans) {
        stuck_ = true;
        return;
    }
    // Solved or unreadable boards return above, so waiting on them uses up no plans.
    ++plansMade_;
    planner::Par par = planner::fewestMoves(board_->board, {}, settings_.searchTime);
    if (par.kind == planner::Par::Kind::NoPlan) {
        stuck_ = true;
        return;
    }
    plan_ = par.plan;
    // Only a plan made before any move measures the starting board. The plan is copied out above
    // because par is moved from here.
    if (!firstPar_ && movesMade_ == 0) firstPar_ = std::move(par);
    next_ = 0;
    phase_ = plan_.empty() ? Phase::Plan : Phase::Press;
}

void RoundPlayer::startMove(engine::Engine& engine) {
    const planner::PlannedMove& move = plan_[next_];
    waypoints_.clear();
    for (int cell : move.route) {
        const engine::Vec3 c = board_->cells[cell]->position();
        waypoints_.push_back({c.x, c.y, 0.0f});
    }
    // The route opens with the ball's own cell, where the press lands, so the glide heads for the
    // second point.
    waypoint_ = 1;
    pointer_ = waypoints_.front();
    const engine::Vec2 at = screenOf(engine, pointer_);
    engine.pointerMove(at);
    engine.pointerDown(at);
    pointerDown_ = true;
    phase_ = Phase::Glide;
}

void RoundPlayer::drop(engine::Engine& engine) {
    if (pointerDown_) engine.pointerUp(screenOf(engine, pointer_));
    pointerDown_ = false;
    phase_ = Phase::Plan;
}

void RoundPlayer::beforeFrame(engine::Engine& engine) {
    if (finished_ || !engine.scene()) return;
    const engine::Scene& scene = *engine.scene();
    const GamePlay* round = roundOf(scene);
    if (!round) return;
    if (round->youWin || round->youLose) {
        if (pointerDown_) drop(engine);
        finished_ = true;
        return;
    }
    // Tested after the win and loss above, so a stuck player still finishes when the round ends.
    if (stuck_) return;

    switch (phase_) {
        case Phase::Plan:
            plan(scene);
            return;
        case Phase::Press:
            startMove(engine);
            return;
        case Phase::Glide: {
            // Slide toward the next cell centre; a frame's step may pass
            // several waypoints on a straight stretch but never cuts a corner.
            float left = settings_.pointerStep;
            while (left > 0.0f && waypoint_ < waypoints_.size()) {
                const engine::Vec3 to = waypoints_[waypoint_];
                const float dx = to.x - pointer_.x, dy = to.y - pointer_.y;
                const float d = std::sqrt(dx * dx + dy * dy);
                // With a step of 32 and a centre 40 units off, the first frame goes 32 and the
                // second covers the last 8, dropping the other 24. A distance of zero also lands
                // here, which keeps it out of the division below.
                if (d <= left) {
                    pointer_ = to;
                    left -= d;
                    ++waypoint_;
                    break;  // one turn a frame, so each cell is seen entered
                }
                pointer_ = {pointer_.x + dx * left / d, pointer_.y + dy * left / d, 0.0f};
                left = 0.0f;
            }
            engine.pointerMove(screenOf(engine, pointer_));
            if (waypoint_ >= waypoints_.size()) {
                phase_ = Phase::Settle;
                waited_ = 0;
            }
            return;
        }
        case Phase::Settle: {
            // The pull lands the ball within a frame; wait for it.
            const engine::GameObject* ball = board_->balls[plan_[next_].ball];
            const engine::Vec3 b = ball->position();
            const bool arrived = std::abs(b.x - pointer_.x) < 0.5f && std::abs(b.y - pointer_.y) < 0.5f;
            // waited_ grows only while the ball is away, so the 31st such frame moves on
            // regardless.
            if (arrived || ++waited_ > kSettleFrames) phase_ = Phase::Release;
            return;
        }
        case Phase::Release:
            engine.pointerUp(screenOf(engine, pointer_));
            pointerDown_ = false;
            ++movesMade_;
            // The release is queued for the frame about to run, so the board is compared one call
            // later.
            phase_ = Phase::Check;
            return;
        case Phase::Check: {
            // The board should be the plan's next one; if not, plan afresh.
            const auto now = readBoard(scene);
            // board_ must still be the board from before the move here, since the move is applied
            // to it to get the expected result.
            const planner::Board expected = planner::afterMove(board_->board, plan_[next_]);
            if (!now || !sameBoard(now->board, expected)) {
                phase_ = Phase::Plan;
                return;
            }
            board_ = now;
            ++next_;
            phase_ = next_ < plan_.size() ? Phase::Press : Phase::Plan;
            if (phase_ == Phase::Press) startMove(engine);
            return;
        }
    }
}

}  // namespace quartet::bot
