#include "game/move.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/correct_pos.h"
#include "game/game_play.h"
#include "game/panel_manager.h"
#include "game/object_names.h"

namespace quartet {
namespace {

// The slot-record entry a slot area stands for, or null for any other object
// (and for a slot area whose numbers lie off the board).
engine::ObjectRef* slotEntry(GamePlay& gamePlay, engine::GameObject& other) {
    if (other.label() != kSlotAreaLabel) return nullptr;
    const CorrectPos* slot = other.get<CorrectPos>();
    if (!slot || slot->Group < 0 || slot->Group > 3 || slot->Panel < 0 || slot->Panel > 3) return nullptr;
    return &gamePlay.ABCDBalls[slot->Group].abcdBalls[slot->Panel];
}

}  // namespace

void Move::onCreate() {
    panelManagerObject = scene().find(names::kPositions);
    panelManager = panelManagerObject ? panelManagerObject->get<PanelManager>() : nullptr;
    gamePlayObject = scene().find(names::kGamePlay);
    gamePlay = gamePlayObject ? gamePlayObject->get<GamePlay>() : nullptr;
}

void Move::onPointerPress() {
    // The board is frozen once the round is over.
    const GamePlay& round = *panelManager->gamePlay;
    if (round.youLose || round.youWin) return;
    onmousedown = true;
    const engine::Vec3 p = gameObject().position();
    gameObject().setPosition({p.x, p.y, kHeldDepth});
}

void Move::onPointerRelease() {
    onmousedown = false;
    const engine::Vec3 p = gameObject().position();
    gameObject().setPosition({p.x, p.y, kRestingDepth});
}

void Move::onPointerEnter() { panelManager->currentBall = gameObject().ref(); }

void Move::onOverlapStay(engine::GameObject& other) {
    if (engine::ObjectRef* entry = slotEntry(*gamePlay, other)) *entry = gameObject().ref();
}

void Move::onOverlapEnd(engine::GameObject& other) {
    // Cleared whichever ball holds the entry now; a ball still there writes
    // itself back at the next physics step.
    if (engine::ObjectRef* entry = slotEntry(*gamePlay, other)) entry->reset();
}

}  // namespace quartet
