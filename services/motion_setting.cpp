/*
 * The device's preference is asked only when the stored setting is not on.
 */
#include "services/motion_setting.h"

#include "services/stored_keys.h"

namespace quartet {

bool motionReduced(engine::Engine& engine) {
    return keys::readReducedMotion(engine.store()) || engine.platform().prefersReducedMotion();
}

}  // namespace quartet
