#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "engine/ui.h"

namespace quartet {

// The Settings pop-up's reduced-motion switch. It stores the player's
// choice and passes it at once to the menu's own moving parts (the pop-ups'
// ease, the locked mode's shake, the how-to's moving demo); the game scenes
// read it as they start.
// A device that asks for less motion keeps it reduced whatever is stored.
class MotionSwitch : public engine::Behaviour {
public:
    static constexpr const char* kFull = "Motion: Full";
    static constexpr const char* kReduced = "Motion: Reduced";

    engine::ComponentRef<engine::TextLabel> caption;

    void onStart() override;
    void Toggle();
    bool reduced() const { return reduced_; }

private:
    void apply();
    bool reduced_ = false;
};

}  // namespace quartet
