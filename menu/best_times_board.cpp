/*
 * Fills a mode's best time labels from the store, pairing each label with the limit at the same
 * index.
 */
#include "menu/best_times_board.h"

#include "engine/engine.h"
#include "game/game_modes.h"
#include "game/time_util.h"
#include "services/stored_keys.h"

namespace quartet {

std::string BestTimesBoard::shown(engine::KeyValueStore& store, GameType mode, const TimeLimit& limit) {
    const auto key = recordKey(mode, limit.seconds);
    if (!key) return kNoRecord;
    const float best = keys::readBestTime(store, *key, limit.seconds);
    // A stored time of 0 or less counts as no record, just as a limit without a key does above.
    return best > 0.0f ? TimeUtil::SecondsToHMS(best) : kNoRecord;
}

void BestTimesBoard::onStart() {
    engine::KeyValueStore& store = engine().store();
    for (std::size_t i = 0; i < times.size(); ++i)
        if (times[i]) times[i]->text = shown(store, mode, kTimeLimits[i]);
}

}  // namespace quartet
