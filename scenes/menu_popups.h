#pragma once

#include <functional>
#include <vector>

#include "engine/object_ref.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace quartet {
class AudioManager;
}

namespace quartet::scenes::menu_ui {

// A bound operation that plays the button click.
std::function<void()> Click(const engine::ComponentRef<AudioManager>& audio);

// What the rest of the menu needs from its controls.
struct MenuControls {
    engine::ComponentRef<engine::Button> settings;  // switched off by the roulette
    engine::ObjectRef rate;                         // shown only while connected
    // The main row and its buttons left to right, to be kept closed up
    // when one of them is hidden.
    engine::ObjectRef row;
    std::vector<engine::ObjectRef> rowItems;
    float rowPitch = 0.0f;
};

// The menu's row of main buttons (sound, settings, share, rate, exit), the
// pulsing maker badge, and the settings and info pop-ups (hidden at first),
// with the Buttons, PopUps, GoTo and Share behaviours behind them.
MenuControls buildControls(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& logo,
                           engine::GameObject& games, const engine::ComponentRef<AudioManager>& audio);

}  // namespace quartet::scenes::menu_ui
