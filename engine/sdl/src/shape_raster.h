#pragma once

#include <SDL.h>

#include "engine/math.h"
#include "engine/visuals.h"

namespace engine::sdl {

// One look of a shape: a rounded rectangle (a circle is one whose corner
// radius is half its size), a fill and an inner outline, in pixels; the
// light on it, and how softly its edge fades out (0: one pixel).
struct ShapeLook {
    int width = 0;
    int height = 0;
    float cornerRadius = 0.0f;
    Color fill;
    Color outline;
    float outlineWidth = 0.0f;
    ShapeShading shading = ShapeShading::Flat;
    float softness = 0.0f;
};

// The look drawn into a new RGBA surface with one pixel of anti-aliasing at
// every edge (or `softness` pixels of fade, all of it inside the rectangle:
// the shape's edge is inset by half the fade), straight (not premultiplied)
// alpha. Null if SDL cannot make the surface. The caller frees it.
SDL_Surface* rasterizeShape(const ShapeLook& look);

}  // namespace engine::sdl
