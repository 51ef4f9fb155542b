// A headless run of a small scene: proves the engine loop, pointer and
// overlaps work on this machine without a window, and says what it did.
#include <cstdio>

#include "engine/areas.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/headless/harness.h"
#include "engine/visuals.h"

namespace {

// Moves its object 100 units right on a press, which takes the ball from x=0 to the x of the slot,
// so the press decides where overlaps are then counted.
class Counter : public engine::Behaviour {
public:
    int frames = 0, presses = 0, overlapSteps = 0;
    void onFrame() override { ++frames; }
    void onPointerPress() override {
        ++presses;
        auto p = gameObject().position();
        gameObject().setPosition({p.x + 100.0f, p.y, p.z});
    }
    void onOverlapStay(engine::GameObject&) override { ++overlapSteps; }
};

}  // namespace

int main() {
    engine::headless::Harness h(7);
    h.build([](engine::Scene& scene) {
        auto& camera = scene.create("MainCamera");
        camera.add<engine::Camera>().isMain = true;
        auto& ball = scene.create("Ball");
        ball.setPosition({0.0f, 0.0f, -1.0f});
        ball.add<engine::PointerArea>(engine::Shape2D::circle(50.0f));
        ball.add<engine::TriggerArea>(engine::Shape2D::circle(40.0f), true);
        ball.add<engine::ShapeVisual>();
        ball.add<Counter>();
        auto& slot = scene.create("Slot");
        slot.setPosition({100.0f, 0.0f, 0.0f});
        slot.add<engine::TriggerArea>(engine::Shape2D::box(100.0f, 100.0f), false);
    });
    auto& ball = h.object("Ball");
    // The press has to come before the second of frames, since its handler moves the ball and the
    // run is what gives the overlap steps time to be counted on the slot.
    h.pressOn(ball);
    h.releaseOn(ball);
    h.runFor(1.0f);
    const auto* counter = ball.get<Counter>();
    std::printf("Quartet headless smoke run\n");
    std::printf("  frames: %d, presses: %d, overlap steps: %d\n", counter->frames, counter->presses,
                counter->overlapSteps);
    std::printf("  ball at x=%.0f, drawn items last frame: %zu\n", ball.position().x, h.renderer.last.items.size());
    // The exit code is the verdict: 0 needs exactly one press and at least one overlap step, so a
    // press delivered twice fails as surely as a lost one. Frames and drawn items are printed but
    // not judged.
    return counter->presses == 1 && counter->overlapSteps > 0 ? 0 : 1;
}
