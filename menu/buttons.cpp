/*
 * Handles the sound, home, rate and exit controls. The stored sound setting decides: onStart
 * applies it to the volume and the images, and Sounds reads it again on each press rather than
 * relying on what is on screen. Going home runs as a sequence, so the frame is not held up by the
 * wait.
 */
#include "menu/buttons.h"

#include <optional>

#include "build_settings.h"
#include "engine/engine.h"
#include "services/stored_keys.h"

namespace quartet {
namespace {

constexpr int kMenuScene = 0;
constexpr float kHomeDelay = 0.5f;

}  // namespace

// Exactly "Off" mutes; any other text, the empty one included, is sound on.
bool soundOn(engine::Engine& engine) { return engine.store().getString(keys::kSounds) != "Off"; }

// Takes the state from the caller, since Sounds calls it before the store is written.
void Buttons::showSound(bool on) {
    if (SoundOn) SoundOn->setActive(on);
    if (SoundOff) SoundOff->setActive(!on);
}

void Buttons::onStart() {
    const bool on = soundOn(engine());
    engine().audio().setGlobalVolume(on ? 1.0f : 0.0f);
    showSound(on);
}

void Buttons::Sounds() {
    // Volume first, then the images; the store is written last.
    if (soundOn(engine())) {
        engine().audio().setGlobalVolume(0.0f);
        showSound(false);
        engine().store().setString(keys::kSounds, "Off");
    } else {
        engine().audio().setGlobalVolume(1.0f);
        showSound(true);
        engine().store().setString(keys::kSounds, "On");
    }
}

void Buttons::GoToHome() { startSequence(GTH()); }

engine::Sequence Buttons::GTH() {
    // The first step asks for the delay, the second loads the scene and ends the sequence; mutable
    // lets waited change between the two.
    return engine::Sequence([this, waited = false]() mutable -> std::optional<float> {
        if (!waited) {
            waited = true;
            return kHomeDelay;
        }
        engine().loadScene(kMenuScene);
        return std::nullopt;
    });
}

void Buttons::RateTheGame() { engine().platform().openUrl(build::kRateUrl); }

void Buttons::ExitButton() { engine().platform().quit(); }

}  // namespace quartet
