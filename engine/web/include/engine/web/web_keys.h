#pragma once

#include <optional>
#include <string_view>

#include "engine/keyboard.h"

namespace engine::web {

// The engine's name for a key of the page, from a keyboard event's `key`
// (what the key types on the player's layout, as a desktop key code is):
// "ArrowLeft", "Enter", " ", "Backspace", "a" or "A". Nothing for keys the game has no use for.
std::optional<Key> keyNamed(std::string_view name);

}  // namespace engine::web
