#pragma once

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

enum class ShapeKind { Circle, RoundedRect };

// How light falls on a shape. Flat: one colour. Sphere: a ball lit from the
// upper left, with a soft highlight. Raised: a tile standing a little off
// the board (lighter above, darker below). Sunken: a hollow (the reverse).
enum class ShapeShading { Flat, Sphere, Raised, Sunken };

// A drawn shape. `drawOrder` decides what is drawn on top, independently of
// the depth used by the pointer (an object can lie behind others for the
// pointer and still be drawn over them). Higher draws later.
class ShapeVisual : public Component {
public:
    ShapeKind kind = ShapeKind::Circle;
    Vec2 size{1.0f, 1.0f};  // diameter for circles, in world or canvas units
    float cornerRadius = 0.0f;
    Color fill{1.0f, 1.0f, 1.0f, 1.0f};
    Color outline{0.0f, 0.0f, 0.0f, 0.0f};
    float outlineWidth = 0.0f;
    // Optional text drawn centred on the shape (a glyph or a number).
    std::string glyph;
    Color glyphColor{0.0f, 0.0f, 0.0f, 1.0f};
    int drawOrder = 0;
    // Drawn this far from the object's position (world or canvas units), so
    // a look can trail its object; the object's areas stay where it is.
    Vec2 offset{0.0f, 0.0f};
    // A further drawing offset for short flourishes (a hop on a win), kept
    // apart from `offset` so the two never overwrite each other.
    Vec2 flourish{0.0f, 0.0f};
    ShapeShading shading = ShapeShading::Flat;
    // Casts a small soft shadow below and to the right.
    bool shadow = false;
    // 0 at rest, 1 picked up: drawn a little larger, its shadow further off
    // and softer. Looks are cached by size, so keep to a few values.
    float lift = 0.0f;
};

// Marks an object as living on the UI canvas: its position is in canvas
// units (reference 1080 x 1920, origin at the centre, y up), it is drawn
// after the world, and its pointer area is tested before world objects.
class CanvasItem : public Component {
public:
    CanvasItem() = default;
    explicit CanvasItem(Vec2 size) : size(size) {}
    Vec2 size{100.0f, 100.0f};
    int drawOrder = 0;
};

// Reference canvas size in canvas units.
inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;

}  // namespace engine
