/*
 * Plays a scripted drag demo by turning an age in seconds into a pose. onFrame advances or
 * restarts the age, and show applies the pose to the balls, the glow and the marks. With still
 * set, the age stands and the balls keep their start places. secondsUntilDue compares still with
 * what was last shown, so a resting picture asks for no frames.
 */
#include "menu/drag_demo_player.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/visuals.h"

namespace quartet {
namespace {

void place(engine::GameObject& object, engine::Vec2 at) {
    const engine::Vec3 was = object.localPosition();
    // Leaves an unchanged position alone and keeps the object's own depth.
    if (was.x != at.x || was.y != at.y) object.setLocalPosition({at.x, at.y, was.z});
}

void drawAbove(engine::GameObject& object, int order, float lift) {
    if (auto* item = object.get<engine::CanvasItem>()) item->drawOrder = order;
    if (auto* look = object.get<engine::ShapeVisual>()) {
        look->drawOrder = order;
        look->lift = lift;
    }
}

}  // namespace

void DragDemoPlayer::onFrame() {
    // A frame skipped since the last run means the step was hidden and is
    // back: the demo starts from the top.
    const std::uint64_t frame = engine().frameCount();
    if (!ranBefore_ || frame != lastFrame_ + 1) {
        age_ = 0.0;
    } else if (!still) {
        age_ += engine().deltaTime();
        // Whole loops come off at once: with a loop of 4 s, an age of 9.5 becomes 1.5, so a long
        // frame keeps its place in the script.
        if (const double loop = script.loopSeconds(); loop > 0.0 && age_ >= loop) age_ -= loop * static_cast<int>(age_ / loop);
    }
    ranBefore_ = true;
    lastFrame_ = frame;
    show();
}

double DragDemoPlayer::secondsUntilDue() const {
    if (!ranBefore_ || still != shownStill_) return 0.0;
    return still ? engine::kNothingDue : script.untilChange(age_);
}

void DragDemoPlayer::show() {
    shownStill_ = still;
    // The two -1 values mean no held ball and no current move, as they match no index below.
    const demo::DragScript::Pose pose = still ? demo::DragScript::Pose{script.startPlaces(), -1, -1} : script.at(age_);
    for (std::size_t i = 0; i < balls.size() && i < pose.balls.size(); ++i) {
        engine::GameObject* ball = balls[i].get();
        if (!ball) continue;
        place(*ball, canvasPlace(pose.balls[i]));
        const bool held = static_cast<int>(i) == pose.held;
        drawAbove(*ball, held ? restingOrder + 1 : restingOrder, held ? 1.0f : 0.0f);
    }
    if (engine::GameObject* lit = glow.get(); lit && lit->activeSelf() != pose.solved) lit->setActive(pose.solved);
    for (std::size_t m = 0; m < marks.size(); ++m)
        for (const engine::ObjectRef& mark : marks[m])
            if (engine::GameObject* object = mark.get()) {
                // The still picture has no current move, so it shows the marks of all moves
                // together.
                const bool shown = still || static_cast<int>(m) == pose.move;
                if (object->activeSelf() != shown) object->setActive(shown);
            }
}

}  // namespace quartet
