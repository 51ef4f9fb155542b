/*
 * Judges from environment variables alone, without starting SDL, whether a window could be shown;
 * a variable set to nothing counts as unset, and the reason is written only on failure.
 */
#include "engine/sdl/display_check.h"

#include <cstdlib>

namespace engine::sdl {
namespace {

bool set(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] != '\0';
}

}  // namespace

bool displayAvailable(std::string& why) {
    if (set("SDL_VIDEODRIVER") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return true;
    why = "no display to show a window on (DISPLAY and WAYLAND_DISPLAY are not set); "
          "SDL_VIDEODRIVER=dummy runs the game without one";
    return false;
}

}  // namespace engine::sdl
