// The window's first size and place against the displays players have:
// always fully on the usable area with its decorations, its shape kept, never
// larger than asked, and as large as the area allows.
#include "engine/sdl/window_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using engine::sdl::DesktopRect;
using engine::sdl::fitWindow;
using engine::sdl::WindowBorders;

constexpr int kSmallest = 120;

struct FitCase {
    const char* name;
    int width, height;  // asked
    DesktopRect usable;
    WindowBorders borders;
};

TEST(WindowFit, TheFirstWindowFitsTheUsableAreaKeepingItsShapeAndNeverGrows) {
    const WindowBorders none{};
    const WindowBorders titleBar{37, 1, 1, 1};
    const FitCase cases[] = {
        {"laptop 1366x768, bottom panel", 540, 960, {0, 0, 1366, 728}, titleBar},
        {"laptop 1366x768, no decorations", 540, 960, {0, 0, 1366, 768}, none},
        {"1080p, top bar, asked 1080x1920", 1080, 1920, {0, 32, 1920, 1048}, titleBar},
        {"1080p, asked the default", 540, 960, {0, 0, 1920, 1040}, titleBar},
        {"4K: room to spare", 540, 960, {0, 0, 3840, 2120}, titleBar},
        {"second display to the right", 1080, 1920, {1920, 0, 2560, 1400}, titleBar},
        {"display above and left of the first", 540, 960, {-1280, -1024, 1280, 984}, titleBar},
        {"small 800x600", 540, 960, {0, 0, 800, 600}, titleBar},
        {"portrait screen 1080x1920", 1080, 1920, {0, 0, 1080, 1880}, titleBar},
        {"a wide window asked of a small screen", 1600, 900, {0, 0, 1024, 738}, titleBar},
        {"asked exactly the room", 540, 960, {0, 0, 542, 998}, titleBar},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DesktopRect w = fitWindow(c.width, c.height, c.usable, c.borders, kSmallest);
        // Fully on the usable area, decorations included.
        EXPECT_GE(w.x - c.borders.left, c.usable.x);
        EXPECT_GE(w.y - c.borders.top, c.usable.y);
        EXPECT_LE(w.x + w.width + c.borders.right, c.usable.x + c.usable.width);
        EXPECT_LE(w.y + w.height + c.borders.bottom, c.usable.y + c.usable.height);
        // Never larger than asked; the shape kept to within a pixel of rounding.
        EXPECT_LE(w.width, c.width);
        EXPECT_LE(w.height, c.height);
        EXPECT_LE(std::abs(w.width * c.height - w.height * c.width), std::max(c.width, c.height));
        // As large as it may be: the size asked, or one side filling the room.
        const int roomWidth = c.usable.width - c.borders.left - c.borders.right;
        const int roomHeight = c.usable.height - c.borders.top - c.borders.bottom;
        const bool asked = w.width == c.width && w.height == c.height;
        EXPECT_TRUE(asked || w.width == roomWidth || w.height == roomHeight) << w.width << "x" << w.height;
        // Centred in the room.
        EXPECT_LE(std::abs((w.x - c.borders.left - c.usable.x) - (roomWidth - w.width) / 2), 1);
        EXPECT_LE(std::abs((w.y - c.borders.top - c.usable.y) - (roomHeight - w.height) / 2), 1);
    }
}

// The sizes the players met: the default on a 1366x768 laptop keeps its
// title bar and its bottom row on screen; 1080x1920 asked of a 1080p screen
// opens below its top edge.
TEST(WindowFit, TheSizesPlayersMet) {
    const WindowBorders titleBar{37, 0, 0, 0};
    EXPECT_EQ(fitWindow(540, 960, {0, 0, 1366, 768}, titleBar, kSmallest), (DesktopRect{477, 37, 411, 731}));
    EXPECT_EQ(fitWindow(1080, 1920, {0, 0, 1920, 1080}, titleBar, kSmallest), (DesktopRect{667, 37, 586, 1043}));
    // Room enough: the size asked, centred.
    EXPECT_EQ(fitWindow(540, 960, {0, 0, 1920, 1200}, {}, kSmallest), (DesktopRect{690, 120, 540, 960}));
}

}  // namespace
