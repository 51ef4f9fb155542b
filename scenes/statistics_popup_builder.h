#pragma once

#include "engine/object_ref.h"
#include "engine/scene.h"

namespace quartet {
class AudioManager;
class SelectGameButtons;
class StatisticsPopUp;
}  // namespace quartet

namespace quartet::scenes::menu_ui {

// The statistics pop-up (hidden at first) and the behaviour behind it; the
// menu's row opens it.
engine::ComponentRef<StatisticsPopUp> buildStatisticsPopUp(engine::Scene& scene, engine::GameObject& canvas,
                                                           const engine::ComponentRef<SelectGameButtons>& carousel,
                                                           const engine::ComponentRef<AudioManager>& audio);

}  // namespace quartet::scenes::menu_ui
