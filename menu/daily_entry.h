#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "engine/ui.h"
#include "game/game_type.h"

namespace quartet {

// A mode page's daily entry: whether today's daily is done, its result and
// the streak of days with a daily won, and the share of the day's result.
// Read from the store as the menu opens; a daily round always returns here
// through a new menu scene.
class DailyEntry : public engine::Behaviour {
public:
    GameType mode = GameType::Normal;
    engine::ComponentRef<engine::TextLabel> status;
    engine::ComponentRef<engine::Button> play;   // the Daily button
    engine::ComponentRef<engine::Button> share;  // shown once today has its result

    void onStart() override;
    double secondsUntilDue() const override { return engine::kNothingDue; }

    // The day's result line and squares, to the platform's share path.
    void ShareResult();
    // The status line as it stands in the store now.
    std::string statusText();

private:
    bool locked();
};

}  // namespace quartet
