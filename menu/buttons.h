#pragma once

#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "engine/sequence.h"

namespace engine {
class Engine;
}

namespace quartet {

// Whether the stored setting leaves the sound on.
bool soundOn(engine::Engine& engine);

// The sound toggle, the home control, the rate control and the exit control.
// Serves every scene that shows a sound toggle or a home control.
class Buttons : public engine::Behaviour {
public:
    engine::ObjectRef SoundOn;   // shown while sound is on; may be empty
    engine::ObjectRef SoundOff;  // shown while sound is off; may be empty

    // Applies the stored sound setting before the scene's first frame.
    void onStart() override;

    void Sounds();
    // Back to the menu half a second later.
    void GoToHome();
    void RateTheGame();
    void ExitButton();

    // Waits half a second, then loads the menu.
    engine::Sequence GTH();

private:
    void showSound(bool on);
};

}  // namespace quartet
