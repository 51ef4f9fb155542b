#pragma once

#include <optional>
#include <string>

namespace engine::sdl {

// While it lives, the X input method that SDL opens with its video finds an
// empty compose table instead of parsing the locale's (thousands of lines,
// about half the instructions of a start-up). The game takes no text, only
// keys, which need no compose table. The setting is taken back at the end of
// the scope, so programs the game starts later (a browser) keep the player's.
class NoComposeTable {
public:
    NoComposeTable();
    ~NoComposeTable();
    NoComposeTable(const NoComposeTable&) = delete;
    NoComposeTable& operator=(const NoComposeTable&) = delete;

private:
    std::optional<std::string> before_;
};

}  // namespace engine::sdl
