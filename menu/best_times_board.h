#pragma once

#include <array>
#include <string>

#include "engine/behaviour.h"
#include "engine/key_value_store.h"
#include "engine/object_ref.h"
#include "engine/ui.h"
#include "game/game_type.h"
#include "services/time_limits.h"

namespace quartet {

// A mode page's best times: one figure per limit (the five the roulette
// draws and the thirty seconds, in the table's order), read from the store
// before the menu's first frame. Records change only in a round, so a menu
// that is open needs no second look.
class BestTimesBoard : public engine::Behaviour {
public:
    // What stands for a limit without a record.
    static constexpr const char* kNoRecord = "--:--";

    GameType mode = GameType::Normal;
    std::array<engine::ComponentRef<engine::TextLabel>, kTimeLimits.size()> times;

    void onStart() override;

    // The figure shown for `limit`: the stored best time as minutes and
    // seconds, or kNoRecord.
    static std::string shown(engine::KeyValueStore& store, GameType mode, const TimeLimit& limit);
};

}  // namespace quartet
