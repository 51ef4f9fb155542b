#pragma once

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {

// Draws its object's ShapeVisual gliding after the object in a straight line
// at `speed` units per second, so an object that jumps is seen to travel.
// Only the drawing trails: pointer and trigger areas stay with the object.
class GlidingLook final : public Behaviour {
public:
    float speed = 1000.0f;  // world units per second

    void onStart() override;
    void onFrame() override;
    // Due while the drawing has not caught up with the object.
    double secondsUntilDue() const override;

private:
    Vec2 drawn_{};
};

}  // namespace engine
