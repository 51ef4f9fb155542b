#include "menu/pop_ups.h"

#include "engine/game_object.h"

namespace quartet {

void PopUps::ActivateSettingsPopUp() {
    SettingsPopUp->setActive(!isSettings);
    isSettings = !isSettings;
}

void PopUps::ExitPopUp(engine::GameObject& PopUp) { PopUp.setActive(false); }

void PopUps::ActivateInfoPopUp(bool info) {
    if (info) {
        LogoText->setActive(false);
        mainButtons->setActive(false);
        Games->setActive(false);
        InfoPopUp->setActive(true);
        ActivateSettingsPopUp();
    } else {
        LogoText->setActive(true);
        mainButtons->setActive(true);
        Games->setActive(true);
        InfoPopUp->setActive(false);
    }
}

}  // namespace quartet
