#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/background_job.h"
#include "engine/engine.h"
#include "engine/headless/recording_services.h"

namespace engine::headless {

// A whole engine on recording services, for tests, benchmarks and demos:
// load or build a scene, step frames, and drive the pointer at world points,
// screen pixels or objects.
class Harness {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kScratchScene = 1000;

    explicit Harness(std::uint64_t seed = 1);

    MemoryStore store;
    RecordingAudioDevice audio;
    RecordingPlatform platform;
    ScriptedAdService ads;
    RecordingRenderer renderer;
    // Background jobs get a short slice after each frame: a test's frames
    // take far less time than a real frame, and most tests never read a
    // job's result, so a full frame's slice would mostly slow them down.
    static constexpr std::chrono::microseconds kJobSlice{100};
    SlicedJobRunner jobs{kJobSlice};
    Engine engine;

    // Loads a registered scene now.
    Scene& load(int buildIndex);
    // Builds a one-off scene from a builder and loads it now.
    Scene& build(SceneBuilder builder);
    Scene& scene() const;
    // A live object by name; throws std::runtime_error when there is none.
    GameObject& object(const std::string& name) const;

    void frame(float seconds = kFrame);
    void frames(int count, float seconds = kFrame);
    // Frames of `step` seconds until `seconds` have passed (the last one shorter).
    void runFor(float seconds, float step = kFrame);
    // `seconds` of a loop that rests between due moments, as the desktop's
    // does: after each frame the next comes at the engine's due moment
    // (Engine::secondsUntilDue, rounded up to a millisecond as the loop's
    // sleep is) but no sooner than a frame period, and is handed all the time
    // since the last; while only frames that may wait are due
    // (Engine::framesPerWake), it sleeps through several periods and runs the
    // frames that fell due in one go, one period each, all but the last
    // unseen (engine/frame_batch.h). `after` hears each frame with its time
    // since the call. `arrivals` is input reaching the loop at given times,
    // in order: it wakes the loop, and is heard by the first frame after it,
    // as the desktop's queued events are. The last rest may reach past
    // `seconds` without a frame.
    struct Arrival {
        double at = 0.0;
        std::function<void()> input;
    };
    struct RestReport {
        int frames = 0;  // frames run
        int shown = 0;   // of them, handed to the renderer: the loop's wakes
    };
    RestReport rest(double seconds, const std::function<void(double now)>& after = {},
                    const std::vector<Arrival>& arrivals = {});
    // The frames run.
    int restFor(double seconds, const std::function<void(double now)>& after = {}) {
        return rest(seconds, after).frames;
    }

    // Pointer at a world point (through the main camera), then a frame.
    Vec2 screenOf(Vec3 world) const;
    Vec2 screenOf(const GameObject& object) const;
    void moveTo(Vec3 world);
    void press(Vec3 world);
    void release(Vec3 world);
    void moveOn(const GameObject& object) { moveToScreen(screenOf(object)); }
    void pressOn(const GameObject& object) { pressAtScreen(screenOf(object)); }
    void releaseOn(const GameObject& object) { releaseAtScreen(screenOf(object)); }
    // Slides the pointer along a straight line between two world points, at
    // most `step` world units per frame (one frame per step), as a finger does.
    void glide(Vec3 from, Vec3 to, float step);
    void moveToScreen(Vec2 pixel);
    void pressAtScreen(Vec2 pixel);
    void releaseAtScreen(Vec2 pixel);
    // Press and release on the object in one frame each (a button tap).
    void tap(const GameObject& object);

private:
    int nextScratch_ = kScratchScene;
};

}  // namespace engine::headless
