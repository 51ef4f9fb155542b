#pragma once

#include "engine/object_ref.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace quartet {
class AudioManager;
class GamePlay;
class Timer;
}  // namespace quartet

namespace quartet::scenes {

// What the rest of the scene needs from the canvas beyond GamePlay's and
// Timer's fields.
struct HudObjects {
    engine::ObjectRef offlineMessage;  // up while the device is offline
    // The daily round's lines, hidden unless the round is the daily board.
    engine::ComponentRef<engine::TextLabel> dailyBanner;
    engine::ComponentRef<engine::TextLabel> dailyNote;
};

// The game scene's UI canvas: clock, limit caption, best time, the round's
// messages (all hidden at first), the pause and continue buttons bound to
// the timer, and the home button. Fills the UI fields of GamePlay and Timer.
HudObjects buildHud(engine::Scene& scene, GamePlay& gamePlay, Timer& timer, AudioManager& audio);

}  // namespace quartet::scenes
