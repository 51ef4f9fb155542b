#pragma once

#include "engine/math.h"

namespace engine {

// A 2D area used for pointer hit tests and trigger overlaps: a circle or an
// axis-aligned box, centred on its object (plus offset) and scaled by the
// object's world scale.
struct Shape2D {
    enum class Kind { Circle, Box };
    Kind kind = Kind::Circle;
    float radius = 0.5f;   // circles
    Vec2 halfSize{0.5f, 0.5f};  // boxes
    Vec2 offset{};

    static Shape2D circle(float radius) { return Shape2D{Kind::Circle, radius, {}, {}}; }
    static Shape2D box(float width, float height) {
        return Shape2D{Kind::Box, 0.0f, {width * 0.5f, height * 0.5f}, {}};
    }
};

// A shape placed in the plane: centre and scale of its object.
struct PlacedShape {
    Shape2D shape;
    Vec2 centre;
    Vec2 scale{1.0f, 1.0f};
};

// Interiors intersect (touching edges do not count).
bool overlaps(const PlacedShape& a, const PlacedShape& b);
// The point lies inside or on the edge.
bool contains(const PlacedShape& shape, Vec2 point);
// The smallest axis-aligned rectangle around the shape. Shapes whose bounds
// only touch or lie apart cannot overlap: a cheap test before the exact one.
Rect bounds(const PlacedShape& shape);

}  // namespace engine
