#pragma once

#include <string>

namespace engine::sdl {

// Whether a window can be shown. With no SDL_VIDEODRIVER chosen and neither
// DISPLAY nor WAYLAND_DISPLAY set, SDL would fall back to an invisible
// driver and the game would run unseen for ever; then this is false and
// `why` says so in one line. An explicit SDL_VIDEODRIVER (dummy, offscreen)
// is the caller's choice and always counts.
bool displayAvailable(std::string& why);

}  // namespace engine::sdl
