#include "shape_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::sdl {
namespace {

// Signed distance from a point to a rounded box centred at the origin:
// negative inside, in pixels.
float roundedBoxDistance(float x, float y, float halfWidth, float halfHeight, float radius) {
    const float qx = std::fabs(x) - (halfWidth - radius);
    const float qy = std::fabs(y) - (halfHeight - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

std::uint8_t byte(float unit) { return static_cast<std::uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

SDL_Surface* rasterizeShape(const ShapeLook& look) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, look.width, look.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    const float halfWidth = look.width * 0.5f, halfHeight = look.height * 0.5f;
    const float radius = std::clamp(look.cornerRadius, 0.0f, std::min(halfWidth, halfHeight));
    const bool outlined = look.outlineWidth > 0.0f && look.outline.a > 0.0f;
    const float ring = outlined ? std::min(look.outlineWidth, std::min(halfWidth, halfHeight)) : 0.0f;

    SDL_LockSurface(surface);
    for (int py = 0; py < look.height; ++py) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + py * surface->pitch;
        for (int px = 0; px < look.width; ++px) {
            const float d = roundedBoxDistance(px + 0.5f - halfWidth, py + 0.5f - halfHeight, halfWidth, halfHeight, radius);
            const float outer = coverage(d);
            const float inner = outlined ? coverage(d + ring) : outer;
            // The fill over the inner part, the outline over the ring, summed
            // premultiplied and stored straight.
            const float fillPart = inner * look.fill.a, linePart = (outer - inner) * look.outline.a;
            const float alpha = fillPart + linePart;
            std::uint8_t* pixel = row + px * 4;
            if (alpha <= 0.0f) {
                pixel[0] = pixel[1] = pixel[2] = pixel[3] = 0;
                continue;
            }
            pixel[0] = byte((look.fill.r * fillPart + look.outline.r * linePart) / alpha);
            pixel[1] = byte((look.fill.g * fillPart + look.outline.g * linePart) / alpha);
            pixel[2] = byte((look.fill.b * fillPart + look.outline.b * linePart) / alpha);
            pixel[3] = byte(alpha);
        }
    }
    SDL_UnlockSurface(surface);
    return surface;
}

}  // namespace engine::sdl
