#pragma once

#include "engine/object_ref.h"
#include "engine/scene.h"

namespace quartet {
class AudioManager;
class PopUps;
}  // namespace quartet

namespace quartet::scenes::menu_ui {

// The "Info PopUp": "How to play" in three illustrated steps (the goal with
// a solved group of each mode, the move with the planner's own moves played
// on a corner of a board, the clock and the round's tools), paged by two
// arrows, with Back (to the settings) and Close. Hidden at first.
engine::GameObject& buildHowToPopUp(engine::Scene& scene, engine::GameObject& canvas,
                                    const engine::ComponentRef<PopUps>& popUps,
                                    const engine::ComponentRef<AudioManager>& audio);

}  // namespace quartet::scenes::menu_ui
