#pragma once

#include <algorithm>
#include <cmath>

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

// A placed shape reduced to what the tests read: the centre with the offset
// applied and the scaled radius (circles) or half size (boxes). The physics
// step resolves each area once and tests it against many others, so these
// tests are inline; the PlacedShape forms below give the same answers.
struct ResolvedShape {
    Shape2D::Kind kind = Shape2D::Kind::Circle;
    Vec2 centre;
    float radius = 0.0f;  // circles
    Vec2 half;            // boxes
};

// The shape centred on `centre` (its object's position) and scaled by `scale`.
inline ResolvedShape resolve(const Shape2D& shape, Vec2 centre, Vec2 scale) {
    ResolvedShape r;
    r.kind = shape.kind;
    r.centre = {centre.x + shape.offset.x * scale.x, centre.y + shape.offset.y * scale.y};
    if (shape.kind == Shape2D::Kind::Circle)
        r.radius = shape.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    else
        r.half = {shape.halfSize.x * std::fabs(scale.x), shape.halfSize.y * std::fabs(scale.y)};
    return r;
}
inline ResolvedShape resolve(const PlacedShape& s) { return resolve(s.shape, s.centre, s.scale); }

namespace shape_tests {
inline bool circleBox(const ResolvedShape& c, const ResolvedShape& b) {
    const float nx = std::clamp(c.centre.x, b.centre.x - b.half.x, b.centre.x + b.half.x);
    const float ny = std::clamp(c.centre.y, b.centre.y - b.half.y, b.centre.y + b.half.y);
    const float dx = c.centre.x - nx, dy = c.centre.y - ny;
    return dx * dx + dy * dy < c.radius * c.radius;
}
}  // namespace shape_tests

// Interiors intersect (touching edges do not count).
inline bool overlaps(const ResolvedShape& a, const ResolvedShape& b) {
    using K = Shape2D::Kind;
    if (a.kind == K::Circle && b.kind == K::Circle) {
        const float dx = a.centre.x - b.centre.x, dy = a.centre.y - b.centre.y, r = a.radius + b.radius;
        return dx * dx + dy * dy < r * r;
    }
    if (a.kind == K::Box && b.kind == K::Box)
        return std::fabs(a.centre.x - b.centre.x) < a.half.x + b.half.x &&
               std::fabs(a.centre.y - b.centre.y) < a.half.y + b.half.y;
    if (a.kind == K::Circle) return shape_tests::circleBox(a, b);
    return shape_tests::circleBox(b, a);
}

// The point lies inside or on the edge.
inline bool contains(const ResolvedShape& s, Vec2 p) {
    if (s.kind == Shape2D::Kind::Circle) {
        const float dx = p.x - s.centre.x, dy = p.y - s.centre.y;
        return dx * dx + dy * dy <= s.radius * s.radius;
    }
    return std::fabs(p.x - s.centre.x) <= s.half.x && std::fabs(p.y - s.centre.y) <= s.half.y;
}

// The smallest axis-aligned rectangle around the shape. Shapes whose bounds
// only touch or lie apart cannot overlap: a cheap test before the exact one.
inline Rect bounds(const ResolvedShape& s) {
    if (s.kind == Shape2D::Kind::Circle)
        return {s.centre.x - s.radius, s.centre.y - s.radius, 2.0f * s.radius, 2.0f * s.radius};
    return {s.centre.x - s.half.x, s.centre.y - s.half.y, 2.0f * s.half.x, 2.0f * s.half.y};
}

bool overlaps(const PlacedShape& a, const PlacedShape& b);
bool contains(const PlacedShape& shape, Vec2 point);
Rect bounds(const PlacedShape& shape);

}  // namespace engine
