/*
 * Shrinks a requested window in proportion until it fits the usable area inside its borders, then
 * centres it there; a size that already fits is kept.
 */
#include "engine/sdl/window_fit.h"

#include <algorithm>

namespace engine::sdl {

DesktopRect fitWindow(int width, int height, DesktopRect usable, WindowBorders borders, int smallest) {
    const int roomWidth = usable.width - borders.left - borders.right;
    const int roomHeight = usable.height - borders.top - borders.bottom;
    DesktopRect window{0, 0, std::max(width, 1), std::max(height, 1)};
    if (roomWidth > 0 && roomHeight > 0 && (window.width > roomWidth || window.height > roomHeight)) {
        // The one scale for both sides, worked in integers so it never rounds up past the room.
        if (static_cast<long long>(window.width) * roomHeight >= static_cast<long long>(window.height) * roomWidth) {
            // For 1600x1200 in a 1000x900 room, 1440000 >= 1200000, so width binds and height
            // becomes 1200 * 1000 / 1600 = 750.
            window.height = static_cast<int>(static_cast<long long>(window.height) * roomWidth / window.width);
            window.width = roomWidth;
        } else {
            window.width = static_cast<int>(static_cast<long long>(window.width) * roomHeight / window.height);
            window.height = roomHeight;
        }
        // The floor may bend the proportions: 2000x100 in 1000x900 with smallest 200 scales to
        // height 50, is raised to 200, then capped at the requested 100.
        window.width = std::min(std::max(window.width, std::min(smallest, roomWidth)), width);
        window.height = std::min(std::max(window.height, std::min(smallest, roomHeight)), height);
    }
    window.x = usable.x + borders.left + (roomWidth - window.width) / 2;
    window.y = usable.y + borders.top + (roomHeight - window.height) / 2;
    return window;
}

}  // namespace engine::sdl
