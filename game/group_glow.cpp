/*
 * Turns GamePlay's four group flags into glows and a chime. Each frame compares the flags with
 * lit_, the state now shown, and stamps in changedAt_ when a difference began; once it has lasted
 * long enough, the glow switches. secondsUntilDue reads the same stamps, where -1 means no change
 * is waiting.
 */
#include "game/group_glow.h"

#include <algorithm>

#include "engine/scene.h"
#include "game/game_play.h"
#include "game/move.h"
#include "game/panel_manager.h"
#include "game/visibility.h"
#include "services/audio_manager.h"

namespace quartet {
namespace {

bool meets(const GamePlay& play, int group) {
    switch (group) {
        case 0: return play.correct;
        case 1: return play.correct1;
        case 2: return play.correct2;
        default: return play.correct3;
    }
}

bool ballHeld(const GamePlay& play) {
    if (!play.panelManager) return false;
    const engine::ObjectRef& ball = play.panelManager->currentBall;
    const Move* move = ball ? ball->get<Move>() : nullptr;
    return move && move->onmousedown;
}

}  // namespace

void GroupGlow::onStart() {
    for (const engine::ObjectRef& glow : glows) setShown(glow, false);
}

// The earliest settling moment among waiting groups: a change stamped at 10.00 and asked about at
// 10.03 gives 0.02, an overdue one 0.
double GroupGlow::secondsUntilDue() const {
    double due = engine::kNothingDue;
    for (double at : changedAt_)
        if (at >= 0.0) due = std::min(due, std::max(0.0, at + kSettleSeconds - scene().time()));
    return due;
}

void GroupGlow::onFrame() {
    if (!gamePlay) return;
    const GamePlay& play = *gamePlay;
    if (play.pause || ballHeld(play)) {
        // Drops the waits but keeps lit_, so a difference still there afterwards must hold for the
        // full time anew.
        changedAt_.fill(-1.0);
        return;
    }
    const double now = scene().time();
    bool chime = false;
    for (int g = 0; g < 4; ++g) {
        const auto i = static_cast<std::size_t>(g);
        const bool met = meets(play, g);
        if (met == lit_[i]) {
            // A flag back at its shown value cancels its wait.
            changedAt_[i] = -1.0;
            continue;
        }
        if (changedAt_[i] < 0.0) changedAt_[i] = now;
        if (now - changedAt_[i] < kSettleSeconds) continue;
        changedAt_[i] = -1.0;
        lit_[i] = met;
        setShown(glows[i], met);
        chime = chime || met;
    }
    // One chime however many groups lit in this frame; the win has its own show.
    if (chime && audioManager) audioManager->PlayGroupSound();
}

}  // namespace quartet
