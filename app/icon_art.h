#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quartet::app {

// The game's icon: a solved board (four groups of four balls, one colour
// each) on a dark rounded square. One description feeds both the window's
// picture, painted at start-up, and the installed SVG and PNG, so they
// cannot drift apart.
struct IconArt {
    static constexpr float kCanvas = 256.0f;  // the units every figure below is in

    struct Disc {
        float x, y, radius;  // y down, as in SVG
        std::uint32_t rgb;
    };
    struct Square {
        float x, y, size, corner;
        std::uint32_t rgb;
    };

    Square background;
    std::vector<Square> cells;
    std::vector<Disc> balls;
};

IconArt iconArt();

// The icon painted at `size` x `size` pixels, straight-alpha RGBA, rows from
// the top, edges smoothed by 4 x 4 samples per pixel.
std::vector<std::uint8_t> paintIcon(int size);

// The same icon as an SVG document.
std::string iconSvg();

}  // namespace quartet::app
