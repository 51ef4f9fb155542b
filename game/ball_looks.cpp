/*
 * Drives two visual effects by writing to the balls' ShapeVisual: a lift while a ball is held and
 * a wave of hops after a win. Each secondsUntilDue mirrors its onFrame, giving 0.0 while there is
 * something to change and kNothingDue otherwise. The two must be changed together, or a needed
 * frame may not be asked for.
 */
#include "game/ball_looks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/game_object.h"
#include "engine/visuals.h"
#include "game/game_play.h"
#include "game/move.h"
#include "services/motion_setting.h"

namespace quartet {

void HeldLook::onFrame() {
    auto* visual = gameObject().get<engine::ShapeVisual>();
    const auto* move = gameObject().get<Move>();
    if (visual && move) visual->lift = move->onmousedown ? 1.0f : 0.0f;
}

double HeldLook::secondsUntilDue() const {
    const auto* visual = gameObject().get<engine::ShapeVisual>();
    const auto* move = gameObject().get<Move>();
    if (!visual || !move) return engine::kNothingDue;
    // Comparing floats exactly works because onFrame writes only these two values.
    return visual->lift == (move->onmousedown ? 1.0f : 0.0f) ? engine::kNothingDue : 0.0;
}

void WinCelebration::onStart() { reducedMotion = motionReduced(engine()); }

double WinCelebration::secondsUntilDue() const {
    if (!gamePlay || finished_ || reducedMotion) return engine::kNothingDue;
    // Before the win there is nothing to animate; the frame that sees youWin sets sinceWin_ to 0
    // and starts the clock.
    if (sinceWin_ < 0.0f && !gamePlay->youWin) return engine::kNothingDue;
    return 0.0;
}

void WinCelebration::onFrame() {
    if (!gamePlay || finished_ || reducedMotion) return;
    if (sinceWin_ < 0.0f) {
        if (!gamePlay->youWin) return;
        sinceWin_ = 0.0f;
    } else {
        sinceWin_ += deltaTime();
    }
    // Each ball starts its hop after a delay that grows from left to right.
    float left = 0.0f, right = 0.0f;
    // The first ball found sets both ends, so the initial zeros never count as a position.
    bool first = true;
    for (const auto& group : gamePlay->theBalls)
        for (const engine::ObjectRef& ball : group.balls) {
            if (!ball) continue;
            const float x = ball->position().x;
            left = first ? x : std::min(left, x);
            right = first ? x : std::max(right, x);
            first = false;
        }
    // At least 1, so balls that share one x do not cause a division by zero below.
    const float span = std::max(right - left, 1.0f);
    for (const auto& group : gamePlay->theBalls)
        for (const engine::ObjectRef& ball : group.balls) {
            if (!ball) continue;
            auto* visual = ball->get<engine::ShapeVisual>();
            if (!visual) continue;
            // With balls from -300 to 300, the one at 0 starts after 0.6 * 300 / 600 = 0.3 s and
            // lands at 0.72 s.
            const float start = kWaveSeconds * (ball->position().x - left) / span;
            const float t = (sinceWin_ - start) / kHopSeconds;
            // Outside its hop a ball gets 0, so a long frame that jumps past the landing still
            // sets it down.
            const float hop = t > 0.0f && t < 1.0f ? std::sin(t * std::numbers::pi_v<float>) : 0.0f;
            visual->flourish = {0.0f, kHopHeight * hop};
        }
    // Every ball has landed (and was set down at 0 above): nothing more to do.
    finished_ = sinceWin_ >= kWaveSeconds + kHopSeconds;
}

}  // namespace quartet
