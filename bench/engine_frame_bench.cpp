// One headless engine frame of a board-sized scene, beside the same number of
// plain virtual calls (baseline.h). Frames are one physics step long, so every
// frame runs exactly one step of pair tests.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "baseline.h"
#include "engine/areas.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/headless/recording_services.h"
#include "engine/visuals.h"

namespace {

constexpr int kObjects = 60;
constexpr int kMovers = 16;  // trigger circles, each over a static box
constexpr float kFrame = engine::Engine::kPhysicsStep;

// The trivial per-frame step: touches one field.
class Toucher : public engine::Behaviour {
public:
    void onFrame() override { ++ticks; }
    long long ticks = 0;
};

// Wobbles over its box so that overlaps stay live and come and go.
class Mover : public Toucher {
public:
    void onFrame() override {
        Toucher::onFrame();
        phase += deltaTime();
        const engine::Vec3 p = gameObject().position();
        gameObject().setPosition({home + std::sin(phase * 3.0f) * 0.4f, p.y, p.z});
    }
    void onOverlapStay(engine::GameObject&) override { ++overlapSteps; }
    float home = 0.0f;
    float phase = 0.0f;
    long long overlapSteps = 0;
};

// A 4 x 4 board of static boxes (pointer targets, as cells are), a trigger
// circle over each, and plain objects up to kObjects, each with a Toucher.
void buildBoard(engine::Scene& s) {
    auto& camera = s.create("Main Camera").add<engine::Camera>();
    camera.isMain = true;
    camera.orthoHalfHeight = 5.0f;
    for (int i = 0; i < kMovers; ++i) {
        const float x = static_cast<float>(i % 4) * 1.5f - 2.25f, y = static_cast<float>(i / 4) * 1.5f - 2.25f;
        engine::GameObject& cell = s.create("Cell");
        cell.setPosition({x, y, 1.0f});
        cell.add<engine::TriggerArea>(engine::Shape2D::box(1.0f, 1.0f), false);
        cell.add<engine::PointerArea>(engine::Shape2D::box(1.0f, 1.0f));
        cell.add<engine::ShapeVisual>();
        cell.add<Toucher>();
        engine::GameObject& ball = s.create("Ball");
        ball.setPosition({x, y, 0.0f});
        ball.add<engine::TriggerArea>(engine::Shape2D::circle(0.3f), true);
        ball.add<engine::PointerArea>(engine::Shape2D::circle(0.3f));
        ball.add<engine::ShapeVisual>().drawOrder = 1;
        ball.add<Mover>().home = x;
    }
    for (int i = 2 * kMovers; i < kObjects; ++i) s.create("Prop").add<Toucher>();
}

struct HeadlessEngine {
    engine::MemoryStore store;
    engine::headless::RecordingAudioDevice audio;
    engine::headless::RecordingPlatform platform;
    engine::headless::ScriptedAdService ads;
    engine::headless::RecordingRenderer renderer;
    engine::Engine engine;

    explicit HeadlessEngine(bool draw)
        : engine(engine::Services{&store, &audio, &platform, &ads, draw ? &renderer : nullptr}) {
        engine.registerScene(0, "Board", buildBoard);
        engine.loadSceneNow(0);
        // A pointer resting over the board: every frame re-tests what is under it.
        engine.pointerMove({540.0f, 960.0f});
        // A few frames first, so that the measured one finds the engine's
        // scratch lists grown, as every frame of a timed run does.
        for (int i = 0; i < 4; ++i) engine.frame(kFrame);
    }
};

// One measured frame, apart so that bench/frame-instructions.sh can find it by name.
[[gnu::noinline]] void measuredFrame(engine::Engine& engine) { engine.frame(kFrame); }

void BM_EngineFrame(benchmark::State& state) {
    HeadlessEngine h(false);
    for (auto _ : state) measuredFrame(h.engine);
    state.counters["objects"] = static_cast<double>(h.engine.scene()->objects().size());
}
BENCHMARK(BM_EngineFrame);

// The same frame with the draw list built and handed to a recording renderer.
void BM_EngineFrameWithDrawList(benchmark::State& state) {
    HeadlessEngine h(true);
    for (auto _ : state) measuredFrame(h.engine);
}
BENCHMARK(BM_EngineFrameWithDrawList);

void BM_BaselineFrame(benchmark::State& state) {
    bench::BaselineFrame baseline(kObjects, kMovers);
    for (auto _ : state) {
        baseline.frame(kFrame);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(baseline.checksum());
}
BENCHMARK(BM_BaselineFrame);

}  // namespace
