#pragma once

#include <vector>

#include "engine/sdl/sdl_renderer.h"

namespace engine::sdl {

// Rectangles of pixels that must be drawn again, and the arithmetic on them.
// Empty rectangles (no width or height) cover nothing.

bool isEmpty(const PixelRect& r);
PixelRect intersection(const PixelRect& a, const PixelRect& b);
PixelRect unionOf(const PixelRect& a, const PixelRect& b);
bool meet(const PixelRect& a, const PixelRect& b);
long long area(const PixelRect& r);

// The parts of `region` outside `hole`: up to four rectangles.
std::vector<PixelRect> outside(const PixelRect& region, const PixelRect& hole);

// Clips every rectangle to `screen`, drops empty ones and merges those that
// meet, until none meet; beyond `most` rectangles, or when they cover most
// of the screen anyway, one rectangle around them all.
void settle(std::vector<PixelRect>& rects, const PixelRect& screen, std::size_t most);

}  // namespace engine::sdl
