#include "menu/unlock_progress.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "game/game_modes.h"
#include "game/game_play.h"
#include "services/stored_keys.h"

namespace quartet {

double UnlockProgress::secondsUntilDue() const {
    return !counted_ && gamePlay && gamePlay->youWin ? 0.0 : engine::kNothingDue;
}

void UnlockProgress::onFrame() {
    if (counted_ || !gamePlay || !gamePlay->youWin) return;
    counted_ = true;
    // The locked mode is what is being earned; its own wins do not count.
    if (modeOf(gamePlay->gameType).startsLocked) return;
    // Nor does practice on a daily board already played.
    if (gamePlay->practice) return;
    engine::KeyValueStore& store = engine().store();
    float progress = store.getFloat(keys::kUnlockColors);
    // A damaged value starts the count afresh rather than blocking it.
    if (!std::isfinite(progress) || progress < 0.0f) progress = 0.0f;
    if (progress >= 1.0f) return;
    store.setFloat(keys::kUnlockColors, std::min(progress + kPerWin, 1.0f));
}

}  // namespace quartet
