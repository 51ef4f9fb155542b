#pragma once

#include "engine/engine.h"

namespace quartet {

// True when the player asked for less motion: the stored setting
// (keys::kReducedMotion), or the device's own preference (a page's
// prefers-reduced-motion). Read at each call.
bool motionReduced(engine::Engine& engine);

}  // namespace quartet
