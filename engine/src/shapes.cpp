#include "engine/shapes.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Circle {
    Vec2 c;
    float r;
};
struct Box {
    Vec2 c;
    Vec2 half;
};

Vec2 centreOf(const PlacedShape& s) {
    return {s.centre.x + s.shape.offset.x * s.scale.x, s.centre.y + s.shape.offset.y * s.scale.y};
}
Circle asCircle(const PlacedShape& s) {
    const float scale = std::max(std::fabs(s.scale.x), std::fabs(s.scale.y));
    return {centreOf(s), s.shape.radius * scale};
}
Box asBox(const PlacedShape& s) {
    return {centreOf(s), {s.shape.halfSize.x * std::fabs(s.scale.x), s.shape.halfSize.y * std::fabs(s.scale.y)}};
}

bool circleCircle(Circle a, Circle b) {
    const float dx = a.c.x - b.c.x, dy = a.c.y - b.c.y, r = a.r + b.r;
    return dx * dx + dy * dy < r * r;
}
bool boxBox(Box a, Box b) {
    return std::fabs(a.c.x - b.c.x) < a.half.x + b.half.x && std::fabs(a.c.y - b.c.y) < a.half.y + b.half.y;
}
bool circleBox(Circle c, Box b) {
    const float nx = std::clamp(c.c.x, b.c.x - b.half.x, b.c.x + b.half.x);
    const float ny = std::clamp(c.c.y, b.c.y - b.half.y, b.c.y + b.half.y);
    const float dx = c.c.x - nx, dy = c.c.y - ny;
    return dx * dx + dy * dy < c.r * c.r;
}

}  // namespace

bool overlaps(const PlacedShape& a, const PlacedShape& b) {
    using K = Shape2D::Kind;
    if (a.shape.kind == K::Circle && b.shape.kind == K::Circle) return circleCircle(asCircle(a), asCircle(b));
    if (a.shape.kind == K::Box && b.shape.kind == K::Box) return boxBox(asBox(a), asBox(b));
    if (a.shape.kind == K::Circle) return circleBox(asCircle(a), asBox(b));
    return circleBox(asCircle(b), asBox(a));
}

bool contains(const PlacedShape& s, Vec2 p) {
    if (s.shape.kind == Shape2D::Kind::Circle) {
        const Circle c = asCircle(s);
        const float dx = p.x - c.c.x, dy = p.y - c.c.y;
        return dx * dx + dy * dy <= c.r * c.r;
    }
    const Box b = asBox(s);
    return std::fabs(p.x - b.c.x) <= b.half.x && std::fabs(p.y - b.c.y) <= b.half.y;
}

Rect bounds(const PlacedShape& s) {
    if (s.shape.kind == Shape2D::Kind::Circle) {
        const Circle c = asCircle(s);
        return {c.c.x - c.r, c.c.y - c.r, 2.0f * c.r, 2.0f * c.r};
    }
    const Box b = asBox(s);
    return {b.c.x - b.half.x, b.c.y - b.half.y, 2.0f * b.half.x, 2.0f * b.half.y};
}

}  // namespace engine
