#pragma once

#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "engine/ui.h"
#include "menu/buttons.h"

namespace quartet {

// The Settings pop-up's sound switch: the main row's sound toggle in words.
// Both toggle through `Buttons`, so the volume, the row's picture and the
// stored setting stay one; `show` is bound to the row's toggle as well, so
// this caption never lags behind a press (or the M key) there.
class SoundSwitch : public engine::Behaviour {
public:
    static constexpr const char* kOn = "Sound: On";
    static constexpr const char* kOff = "Sound: Off";

    engine::ComponentRef<engine::TextLabel> caption;
    engine::ComponentRef<Buttons> buttons;

    void onStart() override { show(); }
    void Toggle();
    void show();
};

}  // namespace quartet
