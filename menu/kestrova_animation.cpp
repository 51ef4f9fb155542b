#include "menu/kestrova_animation.h"

#include "engine/game_object.h"

namespace quartet {
namespace {

// The upper bound is compared in double precision: a float axis at the
// float nearest 1.15 (1.14999998) has not reached it yet.
constexpr double kUpper = 1.15;
constexpr float kLower = 1.0f;

}  // namespace

void KestrovaAnimation::onFrame() {
    engine::Vec3 s = gameObject().localScale();
    const float step = big ? sizeSpeed1 : -sizeSpeed2;
    s.x += step;
    s.y += step;
    s.z += step;
    gameObject().setLocalScale(s);

    const engine::Vec3 now = gameObject().localScale();
    if (now.x <= kLower && now.y <= kLower && now.z <= kLower)
        big = true;
    else if (static_cast<double>(now.x) >= kUpper && static_cast<double>(now.y) >= kUpper &&
             static_cast<double>(now.z) >= kUpper)
        big = false;
}

}  // namespace quartet
