#pragma once

#include <string>

namespace engine::sdl {

// The first existing file of the system's DejaVu Sans (regular or bold),
// searched in the usual Debian and other distribution folders; empty if
// none is installed.
std::string findFontFile(bool bold);

}  // namespace engine::sdl
