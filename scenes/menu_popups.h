#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/scene.h"
#include "engine/ui.h"

namespace quartet {
class AudioManager;
}

namespace quartet::scenes::menu_ui {

// A bound operation that plays the button click.
std::function<void()> Click(const engine::ComponentRef<AudioManager>& audio);

// Pop-ups lie over the menu and take the pointer before it.
inline constexpr int kPopUpOrder = 10;

// A pop-up of `size`, hidden: a veil over the whole menu that takes every
// tap, a plate and a title near its top. Its controls go at kPopUpOrder + 2.
engine::GameObject& popUp(engine::Scene& scene, engine::GameObject& canvas, const std::string& name,
                          const std::string& title, engine::Vec2 size);

// What the rest of the menu needs from its controls.
struct MenuControls {
    engine::ComponentRef<engine::Button> settings;    // switched off by the roulette
    engine::ComponentRef<engine::Button> statistics;  // so is this one
    engine::ObjectRef rate;                         // shown only while connected
    // The settings' row of links (share, rate) left to right, to be kept
    // closed up while the rate button is hidden.
    engine::ObjectRef row;
    std::vector<engine::ObjectRef> rowItems;
    float rowPitch = 0.0f;
};

// The menu's row of main buttons (sound, settings, statistics, the pulsing maker
// badge), and the settings (share, rate and exit among them), info and statistics
// pop-ups (hidden at first),
// with the Buttons, PopUps, GoTo and Share behaviours behind them.
MenuControls buildControls(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& logo,
                           engine::GameObject& games, const engine::ComponentRef<AudioManager>& audio);

}  // namespace quartet::scenes::menu_ui
