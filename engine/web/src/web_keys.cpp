/*
 * Maps the page's key names to engine keys, trying the named keys first and then single letters.
 */
#include "engine/web/web_keys.h"

namespace engine::web {

std::optional<Key> keyNamed(std::string_view name) {
    // Some browsers report older names such as "Esc", "Left" and "Spacebar", so both spellings are
    // accepted.
    if (name == "Escape" || name == "Esc") return Key::Escape;
    if (name == "ArrowLeft" || name == "Left") return Key::Left;
    if (name == "ArrowRight" || name == "Right") return Key::Right;
    if (name == "ArrowUp" || name == "Up") return Key::Up;
    if (name == "ArrowDown" || name == "Down") return Key::Down;
    if (name == "Enter") return Key::Enter;
    if (name == " " || name == "Spacebar") return Key::Space;
    if (name == "Tab") return Key::Tab;
    if (name == "Backspace") return Key::Backspace;
    // A letter with Shift or Caps Lock types its capital: the same key.
    if (name.size() == 1) {
        const char c = name[0];
        if (c >= 'a' && c <= 'z') return letterKey(c);
        // Shifts a capital to its small letter: 'C' is 2 past 'A', giving 'c'.
        if (c >= 'A' && c <= 'Z') return letterKey(static_cast<char>(c - 'A' + 'a'));
    }
    return std::nullopt;
}

}  // namespace engine::web
