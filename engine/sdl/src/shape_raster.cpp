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
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    const float outside = std::sqrt(ox * ox + oy * oy);  // sizes in pixels: nothing to overflow
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// A fade over `width` pixels centred on the edge, eased at both ends.
float softCoverage(float distance, float width) {
    const float t = std::clamp(0.5f - distance / width, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Light from the upper left and toward the viewer (surface y points down).
constexpr float kLightX = -0.42f, kLightY = -0.58f, kLightZ = 0.70f;
// A ball: how dark its unlit side gets, how bright the lit one, and its highlight.
constexpr float kSphereAmbient = 0.70f, kSphereDiffuse = 0.42f;
constexpr float kSphereShine = 0.38f, kSphereShineExponent = 28.0f;
// A tile or a hollow: the change of brightness from its top to its bottom,
// and the rim that catches the light along its upper edge.
constexpr float kRaisedTop = 1.10f, kRaisedBottom = 0.86f;
constexpr float kRimWidth = 0.035f;  // share of the shorter side

// How much brighter (above 1) or darker the shape is at this pixel.
// `nx`, `ny` run from -1 to 1 across the shape; `d` is the signed distance to the edge.
float lightAt(ShapeShading shading, float nx, float ny, float d, float shorter, float& shine) {
    shine = 0.0f;
    switch (shading) {
        case ShapeShading::Flat:
            return 1.0f;
        case ShapeShading::Sphere: {
            const float r2 = std::min(nx * nx + ny * ny, 1.0f);
            const float nz = std::sqrt(1.0f - r2);
            const float diffuse = std::max(0.0f, nx * kLightX + ny * kLightY + nz * kLightZ);
            // The half vector between the light and the viewer (0, 0, 1).
            const float hx = kLightX, hy = kLightY, hz = kLightZ + 1.0f;
            const float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
            const float facing = std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hl);
            shine = kSphereShine * std::pow(facing, kSphereShineExponent);
            return kSphereAmbient + kSphereDiffuse * diffuse;
        }
        case ShapeShading::Raised:
        case ShapeShading::Sunken: {
            const float t = (ny + 1.0f) * 0.5f;  // 0 at the top
            float light = kRaisedTop + (kRaisedBottom - kRaisedTop) * t;
            const float rim = kRimWidth * shorter;
            if (d > -rim) light += ny < 0.0f ? 0.10f : -0.10f;  // the edge facing the light, the one away
            return shading == ShapeShading::Raised ? light : 2.0f - light;
        }
    }
    return 1.0f;
}

std::uint8_t byte(float unit) { return static_cast<std::uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

SDL_Surface* rasterizeShape(const ShapeLook& look) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, look.width, look.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    const float halfWidth = look.width * 0.5f, halfHeight = look.height * 0.5f;
    const float radius = std::clamp(look.cornerRadius, 0.0f, std::min(halfWidth, halfHeight));
    const bool outlined = look.outlineWidth > 0.0f && look.outline.a > 0.0f;
    const float ring = outlined ? std::min(look.outlineWidth, std::min(halfWidth, halfHeight)) : 0.0f;
    const float shorter = std::min(static_cast<float>(look.width), static_cast<float>(look.height));
    // A soft edge fades out within the rectangle: the shape is inset by half the fade.
    const float inset = look.softness > 1.0f ? std::min(look.softness * 0.5f, std::min(halfWidth, halfHeight)) : 0.0f;
    const auto edge = [&look](float distance) {
        return look.softness > 1.0f ? softCoverage(distance, look.softness) : coverage(distance);
    };

    // Inside the edge and the outline a flat shape is one colour: worked out
    // once, as the general case below would.
    const bool flat = look.shading == ShapeShading::Flat;
    std::uint8_t solid[4] = {0, 0, 0, 0};
    if (look.fill.a > 0.0f) {
        const float a = look.fill.a;
        solid[0] = byte(look.fill.r * a / a), solid[1] = byte(look.fill.g * a / a), solid[2] = byte(look.fill.b * a / a);
        solid[3] = byte(a);
    }

    SDL_LockSurface(surface);
    for (int py = 0; py < look.height; ++py) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + py * surface->pitch;
        for (int px = 0; px < look.width; ++px) {
            const float x = px + 0.5f - halfWidth, y = py + 0.5f - halfHeight;
            const float d = roundedBoxDistance(x, y, halfWidth - inset, halfHeight - inset, std::max(0.0f, radius - inset));
            const float outer = edge(d);
            const float inner = outlined ? coverage(d + ring) : outer;
            std::uint8_t* pixel = row + px * 4;
            if (flat && inner == 1.0f && outer == 1.0f) {
                std::copy(solid, solid + 4, pixel);
                continue;
            }
            // The fill over the inner part, the outline over the ring, summed
            // premultiplied and stored straight.
            const float fillPart = inner * look.fill.a, linePart = (outer - inner) * look.outline.a;
            const float alpha = fillPart + linePart;
            if (alpha <= 0.0f) {
                pixel[0] = pixel[1] = pixel[2] = pixel[3] = 0;
                continue;
            }
            float shine = 0.0f;
            const float light = lightAt(look.shading, x / halfWidth, y / halfHeight, d, shorter, shine);
            const auto lit = [light, shine](float channel) { return channel * light + shine; };
            pixel[0] = byte((lit(look.fill.r) * fillPart + look.outline.r * linePart) / alpha);
            pixel[1] = byte((lit(look.fill.g) * fillPart + look.outline.g * linePart) / alpha);
            pixel[2] = byte((lit(look.fill.b) * fillPart + look.outline.b * linePart) / alpha);
            pixel[3] = byte(alpha);
        }
    }
    SDL_UnlockSurface(surface);
    return surface;
}

}  // namespace engine::sdl
