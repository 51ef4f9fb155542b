/*
 * Converts between world units and screen pixels for an orthographic camera whose viewport is
 * given in shares of the screen. Both directions use the same rectangle and scale, so one undoes
 * the other in x and y unless the scale is zero.
 */
#include "engine/camera.h"

#include "engine/game_object.h"

namespace engine {

Rect Camera::pixelRect(ScreenSize screen) const {
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::pixelsPerUnit(ScreenSize screen) const {
    // A viewport 1080 pixels high with a half height of 5 gives 1080 / 10 = 108 pixels per unit.
    return orthoHalfHeight > 0.0f ? pixelRect(screen).height / (2.0f * orthoHalfHeight) : 0.0f;
}

Vec2 Camera::worldToScreen(Vec3 world, ScreenSize screen) const {
    const Rect r = pixelRect(screen);
    const Vec3 eye = gameObject().position();
    const float ppu = pixelsPerUnit(screen);
    return {r.x + r.width * 0.5f + (world.x - eye.x) * ppu, r.y + r.height * 0.5f + (world.y - eye.y) * ppu};
}

Vec2 Camera::screenToWorld(Vec2 pixel, ScreenSize screen) const {
    const Rect r = pixelRect(screen);
    const Vec3 eye = gameObject().position();
    const float ppu = pixelsPerUnit(screen);
    // With no scale there is nothing to divide by, so every pixel maps to the camera's own
    // position.
    if (ppu == 0.0f) return {eye.x, eye.y};
    return {eye.x + (pixel.x - (r.x + r.width * 0.5f)) / ppu, eye.y + (pixel.y - (r.y + r.height * 0.5f)) / ppu};
}

}  // namespace engine
