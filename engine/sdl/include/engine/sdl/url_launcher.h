#pragma once

#include <string>

namespace engine::sdl {

// Starts `program` (looked up on PATH) with `argument` as its single
// argument, detached from the game: no shell sees the argument, so no
// character in it can run anything. False with a reason if the program
// could not be started.
bool launchDetached(const std::string& program, const std::string& argument, std::string& why);

}  // namespace engine::sdl
