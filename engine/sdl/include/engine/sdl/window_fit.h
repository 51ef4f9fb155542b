#pragma once

namespace engine::sdl {

// A rectangle of the desktop in screen coordinates (y grows downwards).
struct DesktopRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const DesktopRect&, const DesktopRect&) = default;
};

// What the window manager puts around a window's picture (title bar, frame).
struct WindowBorders {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// Where a window asked to be `width` x `height` first opens, its picture's
// rectangle: on a display whose usable area (the screen less panels and
// docks) is `usable`, the asked size scaled down, its shape kept, until the
// picture and its borders fit; never larger than asked nor, where the area
// allows it, smaller than `smallest` on either side. Centred in the area,
// borders included, so the title bar stays on screen.
DesktopRect fitWindow(int width, int height, DesktopRect usable, WindowBorders borders, int smallest);

}  // namespace engine::sdl
