/*
 * Shows the motion setting in force and copies it to the moving parts, found by walking the
 * scene's objects rather than by references. Starting and toggling both end in apply(), so the
 * caption and the parts agree.
 */
#include "menu/motion_switch.h"

#include "engine/ease_in.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "menu/drag_demo_player.h"
#include "menu/locked_shake.h"
#include "services/motion_setting.h"
#include "services/stored_keys.h"

namespace quartet {

void MotionSwitch::onStart() {
    reduced_ = motionReduced(engine());
    apply();
}

void MotionSwitch::Toggle() {
    keys::writeReducedMotion(engine().store(), !keys::readReducedMotion(engine().store()));
    // Read back rather than flipped, because the setting in force can stay reduced when the stored
    // choice changes.
    reduced_ = motionReduced(engine());
    apply();
}

void MotionSwitch::apply() {
    if (caption) caption->text = reduced_ ? kReduced : kFull;
    for (const auto& object : scene().objects()) {
        if (auto* ease = object->get<engine::EaseIn>()) ease->still = reduced_;
        if (auto* shake = object->get<LockedShake>()) shake->still = reduced_;
        if (auto* demo = object->get<DragDemoPlayer>()) demo->still = reduced_;
    }
}

}  // namespace quartet
