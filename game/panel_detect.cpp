/*
 * Drags the held ball by moving it toward the cell under the pointer. Entering a cell sets isMove;
 * each frame or pointer step then calls pull(), which moves the ball shared through
 * PanelManager::currentBall. Entering a cancel area ends the hold and empties that shared
 * reference, so other cells stop pulling too. secondsUntilDue() repeats the checks of pull(), so
 * keep the two in step.
 */
#include "game/panel_detect.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/correct_pos.h"
#include "game/game_play.h"
#include "game/move.h"
#include "game/panel_manager.h"
#include "game/object_names.h"
#include "services/audio_manager.h"

namespace quartet {
namespace {

Move* moveOf(const engine::ObjectRef& ball) { return ball ? ball->get<Move>() : nullptr; }

bool isHeld(const engine::ObjectRef& ball) {
    const Move* move = moveOf(ball);
    return move && move->onmousedown;
}

}  // namespace

bool PanelDetect::isCancelArea() const { return gameObject().label() == kCancelAreaLabel; }

void PanelDetect::onCreate() {
    panelManagerObject = scene().find(names::kPositions);
    panelManager = panelManagerObject ? panelManagerObject->get<PanelManager>() : nullptr;
}

void PanelDetect::onPointerEnter() {
    engine::ObjectRef& current = panelManager->currentBall;
    if (!current) return;
    if (isCancelArea()) {
        // Dropping the hold leaves the ball where it is, at its held depth,
        // until the pointer is lifted.
        isMove = false;
        // The flag must be cleared before the reset, because current refers to the shared slot
        // itself and would then yield no Move.
        if (Move* move = moveOf(current)) move->onmousedown = false;
        current.reset();
        return;
    }
    isMove = true;
    // The current ball may only have been hovered over, so the sound needs a real hold.
    if (isHeld(current)) {
        const GamePlay& round = *panelManager->gamePlay;
        if (round.audioManager) round.audioManager->PlayPanelsSound();
    }
}

void PanelDetect::onPointerLeave() { isMove = false; }

double PanelDetect::secondsUntilDue() const {
    if (!isMove) return engine::kNothingDue;
    const engine::ObjectRef& current = panelManager->currentBall;
    if (!current || !isHeld(current)) return engine::kNothingDue;
    const GamePlay& round = *panelManager->gamePlay;
    if (round.youLose || round.youWin) return engine::kNothingDue;
    const engine::Vec3 here = gameObject().position();
    const engine::Vec3 from = current->position();
    // Exact comparison works because pull() finally sets these very coordinates; depth is left out
    // since pulling keeps it.
    return here.x == from.x && here.y == from.y ? engine::kNothingDue : 0.0;
}

void PanelDetect::onFrame() { pull(); }

void PanelDetect::onPointerStep() { pull(); }

void PanelDetect::pull() {
    if (!isMove) return;
    const engine::ObjectRef& current = panelManager->currentBall;
    if (!current || !isHeld(current)) return;
    const GamePlay& round = *panelManager->gamePlay;
    if (round.youLose || round.youWin) return;

    const engine::Vec3 here = gameObject().position();
    const engine::Vec3 from = current->position();
    const engine::Vec3 target{here.x, here.y, from.z};
    const float step = panelManager->moveSpeed * deltaTime();
    const float dx = target.x - from.x;
    const float dy = target.y - from.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance == 0.0f || distance <= step) {
        // Land exactly on the centre so the ball never overshoots or jitters.
        current->setPosition(target);
        return;
    }
    // With a step of 0.2 and a cell 3 across and 4 up, distance is 5 and scale 0.04, so the ball
    // moves by 0.12 and 0.16.
    const float scale = step / distance;
    current->setPosition({from.x + dx * scale, from.y + dy * scale, from.z});
}

}  // namespace quartet
