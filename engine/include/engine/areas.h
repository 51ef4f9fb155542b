#pragma once

#include "engine/component.h"
#include "engine/shapes.h"

namespace engine {

// Makes its object a target of pointer reports. On an object that also has a
// CanvasItem the shape is in canvas units and the area is tested before every
// world object.
class PointerArea : public Component {
public:
    PointerArea() = default;
    explicit PointerArea(Shape2D shape) : shape(shape) {}
    Shape2D shape;
};

// A 2D trigger: overlaps with other trigger areas are reported to the
// behaviours of both objects. Pairs of two areas that never move are not
// tested (as static bodies in a physics engine), so mark moving ones.
class TriggerArea : public Component {
public:
    TriggerArea() = default;
    TriggerArea(Shape2D shape, bool moves) : shape(shape), moves(moves) {}
    Shape2D shape;
    bool moves = false;
};

}  // namespace engine
