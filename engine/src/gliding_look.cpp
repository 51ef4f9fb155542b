/*
 * Lets an object's shape glide after it at a limited speed while the object itself moves at once.
 * drawn_ trails the real position, and the visual's offset makes up the difference; frames are
 * asked for until both meet.
 */
#include "engine/gliding_look.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/visuals.h"

namespace engine {

void GlidingLook::onStart() {
    const Vec3 p = gameObject().position();
    drawn_ = {p.x, p.y};
}

double GlidingLook::secondsUntilDue() const {
    const Vec3 p = gameObject().position();
    const ShapeVisual* visual = gameObject().get<ShapeVisual>();
    if (!visual) return kNothingDue;
    const bool caughtUp = drawn_.x == p.x && drawn_.y == p.y && visual->offset.x == 0.0f && visual->offset.y == 0.0f;
    return caughtUp ? kNothingDue : 0.0;
}

void GlidingLook::onFrame() {
    auto* visual = gameObject().get<ShapeVisual>();
    if (!visual) return;
    const Vec3 p = gameObject().position();
    const float dx = p.x - drawn_.x, dy = p.y - drawn_.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float step = speed * deltaTime();
    // Landing exactly on the target lets the exact comparisons in secondsUntilDue succeed, and
    // keeps a zero distance out of the division.
    if (distance <= step) {
        drawn_ = {p.x, p.y};
    } else {
        drawn_ = {drawn_.x + dx * (step / distance), drawn_.y + dy * (step / distance)};
    }
    visual->offset = {drawn_.x - p.x, drawn_.y - p.y};
}

}  // namespace engine
