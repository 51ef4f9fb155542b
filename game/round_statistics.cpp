/*
 * Keeps a single stored entry per round by rewriting it from a snapshot. The start reads the
 * mode's figures into before_ and stores them with an unfinished round added. Later writes count
 * from before_ again, not from the store, so they replace that entry instead of adding another.
 * The flags started_ and finished_ gate those later writes.
 */
#include "game/round_statistics.h"

#include "engine/engine.h"
#include "game/game_modes.h"
#include "game/game_play.h"
#include "game/round_tools.h"
#include "game/timer.h"
#include "services/statistics_keys.h"

namespace quartet {

std::string_view RoundStatistics::modePrefix() const { return modeOf(gamePlay->gameType).keyPrefix; }

void RoundStatistics::onStart() {
    // Practice on a daily board already played counts nowhere.
    if (gamePlay->practice) return;
    auto& store = engine().store();
    before_ = keys::readStatistics(store, modePrefix(), [this](const std::string& line) { engine().logError(line); });
    keys::writeStatistics(store, modePrefix(), countRound(before_, RoundEnd::Left, 0.0f, 0, 0));
    started_ = true;
}

// Does nothing for uncounted practice or after the final result, which the scene's end would
// otherwise overwrite as a round left.
void RoundStatistics::storeUnfinished() {
    if (!started_ || finished_) return;
    const float seconds = timer ? timer->timespend : 0.0f;
    const int hints = tools ? tools->hints() : 0;
    keys::writeStatistics(engine().store(), modePrefix(), countRound(before_, RoundEnd::Left, seconds, 0, hints));
}

void RoundStatistics::onAway(bool away) {
    if (away) storeUnfinished();
}

void RoundStatistics::onSceneEnd() { storeUnfinished(); }

// Due at once while an outcome waits to be stored, then idle after onFrame() sets finished_.
double RoundStatistics::secondsUntilDue() const {
    if (!started_ || finished_ || !gamePlay) return engine::kNothingDue;
    return gamePlay->youWin || gamePlay->youLose ? 0.0 : engine::kNothingDue;
}

void RoundStatistics::onFrame() {
    if (!started_ || finished_) return;
    const GamePlay& round = *gamePlay;
    if (!round.youWin && !round.youLose) return;
    finished_ = true;
    const int moves = tools ? tools->moves() : 0;
    const int hints = tools ? tools->hints() : 0;
    const RoundEnd end = round.youWin ? RoundEnd::Won : RoundEnd::Lost;
    keys::writeStatistics(engine().store(), modePrefix(), countRound(before_, end, timer->timespend, moves, hints));
}

}  // namespace quartet
