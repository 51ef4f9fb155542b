// One frame of a live game scene (every behaviour of the real scene, sixteen
// balls resting on their slots, one ball held and dragged between two cells),
// beside the direct-call baseline with as many empty per-frame steps.
// Frames are one physics step long, so each runs exactly one step.
#include <benchmark/benchmark.h>

#include "baseline.h"
#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/engine.h"
#include "engine/headless/recording_services.h"
#include "game/game_play.h"
#include "game/timer.h"
#include "scenes/all_scenes.h"

namespace {

constexpr float kFrame = engine::Engine::kPhysicsStep;
constexpr int kNormalScene = 1;
constexpr int kLongestLimit = 300;

// Sound requests go nowhere: a recording device would grow with every cue.
class SilentAudio : public engine::AudioDevice {
public:
    void play(int, const engine::AudioClip&, float) override {}
    void stop(int) override {}
    void setGlobalVolume(float) override {}
};

struct LiveRound {
    engine::MemoryStore store;
    SilentAudio audio;
    engine::headless::RecordingPlatform platform;
    engine::headless::ScriptedAdService ads;
    engine::headless::RecordingRenderer renderer;
    engine::Engine engine;
    quartet::Timer* timer = nullptr;
    engine::Vec2 cellA;  // screen points on the outer rings of two neighbouring cells
    engine::Vec2 cellB;
    bool onA = true;

    explicit LiveRound(bool draw)
        : engine(engine::Services{&store, &audio, &platform, &ads, draw ? &renderer : nullptr}) {
        quartet::registerScenes(engine);
        store.setInt("Time", kLongestLimit);
        engine.loadSceneNow(kNormalScene);
        engine.frame(kFrame);  // spawns the balls
        engine.frame(kFrame);  // and records them in their slots

        engine::Scene& scene = *engine.scene();
        timer = scene.find("Timer")->get<quartet::Timer>();
        const quartet::GamePlay& play = *scene.find("GamePlay")->get<quartet::GamePlay>();
        const engine::Camera& camera = *scene.mainCamera();
        const engine::Vec3 a = play.ABCD[0].abcd[0]->position();
        const engine::Vec3 b = play.ABCD[0].abcd[1]->position();
        // Above the centres, clear of the resting balls' pointer areas.
        const float ring = 0.4f * (b.x - a.x);
        cellA = camera.worldToScreen({a.x, a.y + ring, 0.0f}, engine.screen());
        cellB = camera.worldToScreen({b.x, b.y + ring, 0.0f}, engine.screen());
        const engine::Vec2 ball = camera.worldToScreen(play.theBalls[0].balls[0]->position(), engine.screen());
        engine.pointerMove(ball);
        engine.pointerDown(ball);
        engine.frame(kFrame);
    }

    // One frame with the pointer crossing to the other cell, so the held ball
    // is pulled every frame and the cell cue plays.
    [[gnu::noinline]] void frame() {
        onA = !onA;
        engine.pointerMove(onA ? cellA : cellB);
        // Keep the round running for any number of iterations.
        timer->timespend = 0.0f;
        engine.frame(kFrame);
    }

    int perFrameSteps() const {
        int count = 0;
        for (const auto& object : engine.scene()->objects()) {
            if (!object->activeInHierarchy()) continue;
            for (engine::Component* component : object->components())
                count += dynamic_cast<engine::Behaviour*>(component) ? 1 : 0;
        }
        return count;
    }
};

void BM_GameFrame(benchmark::State& state) {
    LiveRound round(false);
    for (auto _ : state) round.frame();
    state.counters["steps"] = round.perFrameSteps();
}
BENCHMARK(BM_GameFrame);

void BM_GameFrameWithDrawList(benchmark::State& state) {
    LiveRound round(true);
    for (auto _ : state) round.frame();
}
BENCHMARK(BM_GameFrameWithDrawList);

// The same number of per-frame calls as the live scene, made directly.
void BM_GameBaseline(benchmark::State& state) {
    const LiveRound round(false);
    bench::BaselineFrame baseline(round.perFrameSteps(), 0);
    for (auto _ : state) {
        baseline.frame(kFrame);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(baseline.checksum());
    state.counters["steps"] = round.perFrameSteps();
}
BENCHMARK(BM_GameBaseline);

}  // namespace
