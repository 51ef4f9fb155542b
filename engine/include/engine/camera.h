#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

// Screen size in whole pixels.
struct ScreenSize {
    int width = 1080;
    int height = 1920;
    friend bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

enum class ClearMode { SolidColor, DepthOnly, Nothing };

// An orthographic camera looking along +z from its object's position (the
// viewer sits on the negative depth side). Cameras draw in ascending `depth`.
class Camera : public Component {
public:
    // Fractions of the screen, origin bottom-left.
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
    float depth = 0.0f;
    ClearMode clear = ClearMode::SolidColor;
    std::uint32_t layerMask = 0xFFFFFFFFu;  // bit n draws layer n
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    // Half the height of the view in world units.
    float orthoHalfHeight = 960.0f;
    // The scene's main camera: pointer input and the UI canvas use it.
    bool isMain = false;

    // The viewport in pixels.
    Rect pixelRect(ScreenSize screen) const;
    // World units per pixel's inverse: pixels per world unit.
    float pixelsPerUnit(ScreenSize screen) const;
    // Screen pixels (origin bottom-left) of a world point, and back (z = 0).
    Vec2 worldToScreen(Vec3 world, ScreenSize screen) const;
    Vec2 screenToWorld(Vec2 pixel, ScreenSize screen) const;
};

}  // namespace engine
