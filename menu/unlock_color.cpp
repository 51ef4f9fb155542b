/*
 * Each frame turns the stored unlock progress into what the player sees. The number is first
 * brought back into 0..1, and reaching 1 writes the unlock flag; label, fill and play button are
 * then set from the store. The button follows the flag and not the number, so a later drop in
 * progress does not lock it again.
 */
#include "menu/unlock_color.h"

#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "services/stored_keys.h"

namespace quartet {

std::string UnlockColor::defaultText(float value) {
    // A negative zero reads as a plain zero to the player.
    if (value == 0.0f) return "0";
    // Handled before the formatting because printf's %G would spell these NAN and INF.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0.0f ? "Infinity" : "-Infinity";
    char text[32];
    std::snprintf(text, sizeof text, "%.7G", static_cast<double>(value));
    return text;
}

void UnlockColor::onFrame() {
    engine::KeyValueStore& store = engine().store();
    if (store.getFloat(keys::kUnlockColors) < 0.0f) store.setFloat(keys::kUnlockColors, 0.0f);
    if (store.getFloat(keys::kUnlockColors) >= 1.0f) {
        store.setFloat(keys::kUnlockColors, 1.0f);
        store.setString(keys::kIsUnlocked1, "yes");
    }
    // A stored 0.25 becomes 25 and is shown as "25%".
    Procents = store.getFloat(keys::kUnlockColors) * 100.0f;
    procentText->text = defaultText(Procents) + "%";
    Colors->fillAmount = store.getFloat(keys::kUnlockColors);

    auto* image = PlayButton->get<engine::Image>();
    auto* button = PlayButton->get<engine::Button>();
    if (store.getString(keys::kIsUnlocked1) != "yes") {
        gameObject().setActive(true);
        Time->color = lockColor;
        image->color = lockColor;
        button->interactable = false;
    } else {
        Time->color = unlockColor;
        image->color = unlockColor;
        button->interactable = true;
        gameObject().setActive(false);
    }
}

}  // namespace quartet
