/*
 * Describes the icon once as plain figures and renders it in two forms. iconArt() places a rounded
 * background, sixteen cells and a ball on each cell, measured in canvas units. paintIcon() samples
 * these figures into RGBA bytes at a chosen size, while iconSvg() writes them out as SVG elements.
 * Both draw the background first, then the cells, then the balls, with later figures covering
 * earlier ones, so a change to the layout reaches both results.
 */
#include "app/icon_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace quartet::app {
namespace {

// The scene's colours: the backdrop, a cell, and the four ball colours.
constexpr std::uint32_t kBackdrop = 0x151A26;
constexpr std::uint32_t kCell = 0x252C3E;
// Indexed by the quarter of the board: top left, top right, bottom left, bottom right.
constexpr std::uint32_t kGroups[4] = {0x7FB2E8, 0xF4E8CB, 0xF2D060, 0xF09A5C};

constexpr float kMargin = 8.0f;
constexpr float kCorner = 52.0f;
constexpr float kPitch = 42.0f;     // one step of the 5 x 5 grid
constexpr float kCellSize = 38.0f;
constexpr float kBallRadius = 15.0f;
constexpr int kSamples = 4;         // per axis, per pixel

// The corner may be at most half the size, or the limits given to std::clamp would cross.
bool inSquare(const IconArt::Square& s, float x, float y) {
    if (x < s.x || y < s.y || x > s.x + s.size || y > s.y + s.size) return false;
    // Distance into a corner's quarter circle, if the point is in a corner box.
    const float cx = std::clamp(x, s.x + s.corner, s.x + s.size - s.corner);
    // Away from the corners clamping changes at most one coordinate, by no more than the corner
    // radius, so the point passes. For a cell at 0,0 with corner 7, the point 1,1 is clamped to
    // 7,7; 36 + 36 is more than 49, so it lies outside.
    const float cy = std::clamp(y, s.y + s.corner, s.y + s.size - s.corner);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= s.corner * s.corner;
}

bool inDisc(const IconArt::Disc& d, float x, float y) {
    return (x - d.x) * (x - d.x) + (y - d.y) * (y - d.y) <= d.radius * d.radius;
}

// The buffer holds exactly the #, six digits and the terminator; the mask keeps the number to six
// digits.
std::string hex(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

// %g leaves out trailing zeros, so 38.0f is written as 38.
std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

}  // namespace

IconArt iconArt() {
    IconArt art;
    art.background = {kMargin, kMargin, IconArt::kCanvas - 2 * kMargin, kCorner, kBackdrop};
    // The board's 5 x 5 grid without its middle row and column, centred.
    const float origin = (IconArt::kCanvas - 5 * kPitch) / 2.0f;
    for (int row : {0, 1, 3, 4}) {
        for (int column : {0, 1, 3, 4}) {
            // The cell is centred in its step: (42 - 38) / 2 leaves 2 units on each side, so
            // neighbouring cells are 4 apart.
            const float left = origin + column * kPitch + (kPitch - kCellSize) / 2.0f;
            const float top = origin + row * kPitch + (kPitch - kCellSize) / 2.0f;
            art.cells.push_back({left, top, kCellSize, 7.0f, kCell});
            // Row 3, column 1 gives 2 + 0, the bottom left colour; row 3, column 4 gives 2 + 1,
            // the bottom right one.
            const int group = (row > 2 ? 2 : 0) + (column > 2 ? 1 : 0);
            art.balls.push_back({left + kCellSize / 2.0f, top + kCellSize / 2.0f, kBallRadius, kGroups[group]});
        }
    }
    return art;
}

std::vector<std::uint8_t> paintIcon(int size) {
    const IconArt art = iconArt();
    // size must be positive. The bytes start at zero, so a pixel that is skipped below stays fully
    // transparent. The cast comes first so that the multiplication is not done in int.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
    const float unit = IconArt::kCanvas / static_cast<float>(size);
    // Each pixel's samples are tested only against the figures whose bounds
    // reach into the pixel, in drawing order: a few instead of all of them.
    std::vector<const IconArt::Square*> cells;
    // Both lists are kept outside the loops so that clearing them can reuse their memory. They
    // point into art, which does not change while they are in use.
    std::vector<const IconArt::Disc*> balls;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            const float left = px * unit, top = py * unit, right = left + unit, bottom = top + unit;
            cells.clear();
            balls.clear();
            for (const auto& cell : art.cells)
                if (cell.x <= right && cell.x + cell.size >= left && cell.y <= bottom && cell.y + cell.size >= top)
                    cells.push_back(&cell);
            for (const auto& ball : art.balls)
                if (ball.x + ball.radius >= left && ball.x - ball.radius <= right && ball.y + ball.radius >= top &&
                    ball.y - ball.radius <= bottom)
                    balls.push_back(&ball);
            float r = 0, g = 0, b = 0, covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit in the middle of their sub-squares, at 0.125, 0.375, 0.625 and
                    // 0.875 of the pixel, and are then scaled to canvas units.
                    const float x = (px + (sx + 0.5f) / kSamples) * unit;
                    const float y = (py + (sy + 0.5f) / kSamples) * unit;
                    // Samples outside the background are dropped before the other figures are
                    // tested, so the background's outline also bounds the whole icon.
                    if (!inSquare(art.background, x, y)) continue;
                    std::uint32_t colour = art.background.rgb;
                    for (const IconArt::Square* cell : cells)
                        if (inSquare(*cell, x, y)) colour = cell->rgb;
                    for (const IconArt::Disc* ball : balls)
                        if (inDisc(*ball, x, y)) colour = ball->rgb;
                    r += static_cast<float>((colour >> 16) & 0xFF);
                    g += static_cast<float>((colour >> 8) & 0xFF);
                    b += static_cast<float>(colour & 0xFF);
                    covered += 1.0f;
                }
            }
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            // Without this, a pixel with no covered sample would divide by zero below.
            if (covered == 0) continue;
            // Straight alpha: the colour is the average of the covered samples only.
            out[0] = static_cast<std::uint8_t>(std::lround(r / covered));
            out[1] = static_cast<std::uint8_t>(std::lround(g / covered));
            out[2] = static_cast<std::uint8_t>(std::lround(b / covered));
            // Coverage becomes the alpha: 8 of 16 samples give 127.5, rounded to 128.
            out[3] = static_cast<std::uint8_t>(std::lround(255.0f * covered / (kSamples * kSamples)));
        }
    }
    return rgba;
}

std::string iconSvg() {
    const IconArt art = iconArt();
    const std::string canvas = number(IconArt::kCanvas);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + canvas + "\" height=\"" + canvas +
                      "\" viewBox=\"0 0 " + canvas + " " + canvas + "\">\n";
    auto square = [&](const IconArt::Square& s) {
        svg += "  <rect x=\"" + number(s.x) + "\" y=\"" + number(s.y) + "\" width=\"" + number(s.size) + "\" height=\"" +
               number(s.size) + "\" rx=\"" + number(s.corner) + "\" fill=\"" + hex(s.rgb) + "\"/>\n";
    };
    // SVG paints later elements over earlier ones, so this order must match the one used in
    // paintIcon().
    square(art.background);
    for (const auto& cell : art.cells) square(cell);
    for (const auto& ball : art.balls)
        svg += "  <circle cx=\"" + number(ball.x) + "\" cy=\"" + number(ball.y) + "\" r=\"" + number(ball.radius) +
               "\" fill=\"" + hex(ball.rgb) + "\"/>\n";
    svg += "</svg>\n";
    return svg;
}

}  // namespace quartet::app
