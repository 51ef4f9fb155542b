#pragma once

#include "engine/behaviour.h"
#include "engine/object_ref.h"

namespace engine {
class GameObject;
}

namespace quartet {

// The settings and info pop-ups, and hiding the menu's main elements while
// the info pop-up is open.
class PopUps : public engine::Behaviour {
public:
    engine::ObjectRef LogoText;
    engine::ObjectRef Games;
    engine::ObjectRef mainButtons;
    float settingsMoveSpeed = 0.0f;  // kept for the scene; nothing moves the panel
    engine::ObjectRef SettingsPopUp;
    engine::ObjectRef InfoPopUp;
    // Whether the settings pop-up was last switched on here. It follows the
    // calls; closing the settings pop-up with ExitPopUp clears it too.
    bool isSettings = false;

    void ActivateSettingsPopUp();
    void ExitPopUp(engine::GameObject& PopUp);
    void ActivateInfoPopUp(bool info);
};

}  // namespace quartet
