/*
 * Steps an engine by hand and turns world points, objects and pixels into pointer input. The
 * pointer helpers queue their events and then run a frame, so the effects can be read once the
 * call returns. No real time is waited for: rest keeps its own clock and jumps it to the next due
 * moment or input.
 */
#include "engine/headless/harness.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/frame_batch.h"
#include "engine/visuals.h"

namespace engine::headless {

// The engine gets pointers to its sibling members, so they must stay declared before it: built
// first and destroyed last.
Harness::Harness(std::uint64_t seed)
    : engine(Services{&store, &audio, &platform, &ads, &renderer, &jobs}, seed) {}

Scene& Harness::load(int buildIndex) {
    if (!engine.loadSceneNow(buildIndex)) throw std::runtime_error("no scene with build index " + std::to_string(buildIndex));
    return scene();
}

Scene& Harness::build(SceneBuilder builder) {
    // Each build takes a fresh index from 1000 up, so an earlier scratch scene keeps its
    // registration.
    const int index = nextScratch_++;
    engine.registerScene(index, "scratch", std::move(builder));
    return load(index);
}

Scene& Harness::scene() const {
    if (!engine.scene()) throw std::runtime_error("no scene is loaded");
    return *engine.scene();
}

GameObject& Harness::object(const std::string& name) const {
    GameObject* found = scene().find(name);
    if (!found) throw std::runtime_error("no object named " + name);
    return *found;
}

void Harness::frame(float seconds) { engine.frame(seconds); }

void Harness::frames(int count, float seconds) {
    for (int i = 0; i < count; ++i) engine.frame(seconds);
}

void Harness::runFor(float seconds, float step) {
    double left = seconds;
    // A sliver under 1e-7 is ignored, so rounding adds no extra frame. With 0.04 seconds and a
    // 1/60 step, two full frames run, then one of about 0.0067. The step must be above zero for
    // the loop to end.
    while (left > 1e-7) {
        const float dt = static_cast<float>(std::min<double>(step, left));
        engine.frame(dt);
        left -= dt;
    }
}

Harness::RestReport Harness::rest(double seconds, const std::function<void(double now)>& after,
                                  const std::vector<Arrival>& arrivals) {
    RestReport report;
    std::size_t next = 0;
    const auto run = [&](double at, float handed, bool shown) {
        if (shown) {
            engine.frame(handed);
            ++report.shown;
        } else {
            engine.frameUnseen(handed);
        }
        ++report.frames;
        if (after) after(at);
    };
    double now = 0.0;
    float handed = 0.0f;
    while (now <= seconds) {
        // What arrived by now waits in the queue for this frame.
        for (; next < arrivals.size() && arrivals[next].at <= now; ++next) arrivals[next].input();
        run(now, handed, true);
        const double arrival = next < arrivals.size() ? arrivals[next].at : kNothingDue;
        const double due = engine.secondsUntilDue();
        if (due > 0.0) {
            // A due time of 0.1234 rounds up to 0.124, while 0.005 is raised to a full frame
            // period.
            double wake = due == kNothingDue ? kNothingDue : now + std::max<double>(kFrame, std::ceil(due * 1000.0) / 1000.0);
            if (arrival < wake) wake = std::max<double>(now + kFrame, arrival);
            // Nothing is due and no input remains, so nothing could wake the loop again.
            if (wake == kNothingDue) break;
            handed = static_cast<float>(wake - now);
            now = wake;
            continue;
        }
        const int periods = periodsToSleep(engine, kFrame);
        // Input that comes before the sleep ends cuts it short. It is delivered at the top of the
        // loop, not between the unseen frames.
        const bool woken = arrival < now + periods * static_cast<double>(kFrame);
        const CatchUp batch =
            catchUp(woken ? arrival - now : periods * static_cast<double>(kFrame), kFrame, periods, woken);
        // Frames past the end are left to a rest that never comes.
        for (int i = 1; i <= batch.unseen && now + i * static_cast<double>(kFrame) <= seconds; ++i)
            run(now + i * static_cast<double>(kFrame), kFrame, false);
        handed = kFrame;
        now += batch.shownAt;
    }
    return report;
}

Vec2 Harness::screenOf(Vec3 world) const {
    const Camera* camera = scene().mainCamera();
    if (!camera) throw std::runtime_error("the scene has no main camera");
    return camera->worldToScreen(world, engine.screen());
}

Vec2 Harness::screenOf(const GameObject& object) const {
    const Vec3 p = object.position();
    // Canvas objects are placed in canvas units, so they bypass the camera and need none in the
    // scene.
    if (object.get<CanvasItem>()) return engine.canvasToScreen({p.x, p.y});
    return screenOf(p);
}

void Harness::moveTo(Vec3 world) { moveToScreen(screenOf(world)); }
void Harness::press(Vec3 world) { pressAtScreen(screenOf(world)); }
void Harness::release(Vec3 world) { releaseAtScreen(screenOf(world)); }

void Harness::glide(Vec3 from, Vec3 to, float step) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    // 100 units at a step of 32 gives ceil(3.125) = 4 frames of 25 units each. The pointer's first
    // stop is one step past the start, and equal points or a step of zero still run one frame.
    const int steps = step > 0.0f ? std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) / step))) : 1;
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        moveTo({from.x + dx * t, from.y + dy * t, 0.0f});
    }
}

void Harness::moveToScreen(Vec2 pixel) {
    engine.pointerMove(pixel);
    frame();
}

void Harness::pressAtScreen(Vec2 pixel) {
    engine.pointerMove(pixel);
    engine.pointerDown(pixel);
    frame();
}

void Harness::releaseAtScreen(Vec2 pixel) {
    engine.pointerMove(pixel);
    engine.pointerUp(pixel);
    frame();
}

void Harness::tap(const GameObject& object) {
    // Taken once, so the release hits the same pixel even if the press moves the object.
    const Vec2 at = screenOf(object);
    pressAtScreen(at);
    releaseAtScreen(at);
}

}  // namespace engine::headless
