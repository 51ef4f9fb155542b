#include "menu/pop_ups.h"

#include "engine/game_object.h"

namespace quartet {

void PopUps::ActivateSettingsPopUp() {
    SettingsPopUp->setActive(!isSettings);
    isSettings = !isSettings;
}

void PopUps::ExitPopUp(engine::GameObject& PopUp) {
    PopUp.setActive(false);
    // Closed is closed, whichever control did it: were the flag left set, the
    // next tap on Settings would only "hide" the hidden panel and do nothing.
    if (SettingsPopUp.get() == &PopUp) isSettings = false;
}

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
