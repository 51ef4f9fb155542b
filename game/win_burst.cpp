/*
 * Plays a one-time burst when the round is won. A negative since_ means waiting for youWin; from
 * then on it counts the burst's seconds until finished_ ends it for good. The pieces are placed
 * from that age alone, so nothing builds up between frames.
 */
#include "game/win_burst.h"

#include <cmath>
#include <numbers>

#include "engine/game_object.h"
#include "engine/ui.h"
#include "game/game_play.h"
#include "game/visibility.h"
#include "services/motion_setting.h"

namespace quartet {

void WinBurst::onStart() {
    reducedMotion = motionReduced(engine());
    for (const engine::ObjectRef& piece : pieces) setShown(piece, false);
}

double WinBurst::secondsUntilDue() const {
    if (finished_ || !gamePlay) return engine::kNothingDue;
    // A win that onFrame has not picked up yet is due too, since that frame starts the burst.
    return running() || gamePlay->youWin ? 0.0 : engine::kNothingDue;
}

void WinBurst::onFrame() {
    if (finished_ || !gamePlay) return;
    if (since_ < 0.0f) {
        if (!gamePlay->youWin) return;
        since_ = 0.0f;
    } else {
        since_ += deltaTime();
    }
    const float t = std::min(since_ / kSeconds, 1.0f);
    finished_ = t >= 1.0f;
    // Out fast, then settling; fading all the way.
    const float out = reducedMotion ? 0.55f : 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    const float count = static_cast<float>(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        engine::GameObject* piece = pieces[i].get();
        if (!piece) continue;
        // Later frames return early, so the pieces must be hidden in this one.
        if (finished_) {
            piece->setActive(false);
            continue;
        }
        // Every other piece a little shorter, so the ring reads as a burst.
        const float angle = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.5f) / count;
        // At t = 0.5 with full motion, out is 0.875: an even piece reaches about 376 units, an odd
        // one about 271.
        const float reach = kReach * out * (i % 2 == 0 ? 1.0f : 0.72f);
        piece->setLocalPosition({origin.x + std::cos(angle) * reach, origin.y + std::sin(angle) * reach * 0.6f, 0.0f});
        piece->setActive(true);
        if (auto* image = piece->get<engine::Image>()) image->color.a = 1.0f - t * t;
    }
}

}  // namespace quartet
