/*
 * Takes its caption from the sound state, keeping no flag of its own.
 */
#include "menu/sound_switch.h"

namespace quartet {

void SoundSwitch::Toggle() {
    if (buttons) buttons->Sounds();
    show();
}

void SoundSwitch::show() {
    if (caption) caption->text = soundOn(engine()) ? kOn : kOff;
}

}  // namespace quartet
