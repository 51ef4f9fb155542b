// How the engine's costs grow with the number of objects: the steps before
// the first frame, and one physics step of trigger pairs, for 60 to 3840
// areas laid out in a square grid and in a single column. Each 4x more
// objects should cost about 4x more, whatever the arrangement.
//
// Arguments: object count, then the arrangement (0 grid, 1 column).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/areas.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/headless/recording_services.h"
#include "engine/visuals.h"

namespace {

constexpr float kSpacing = 1.0f;  // areas are 1.2 wide: neighbours overlap

enum class Layout { Grid = 0, Column = 1 };

class Starter : public engine::Behaviour {
public:
    void onStart() override { ++starts; }
    void onOverlapStay(engine::GameObject&) override { ++stays; }
    long long starts = 0;
    long long stays = 0;
};

// Every other area moves (a checkerboard), so that neighbouring pairs count.
void buildArranged(engine::Scene& s, int count, Layout layout) {
    auto& camera = s.create("Main Camera").add<engine::Camera>();
    camera.isMain = true;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    for (int i = 0; i < count; ++i) {
        const int column = layout == Layout::Grid ? i % side : 0;
        const int row = layout == Layout::Grid ? i / side : i;
        engine::GameObject& object = s.create("Area");
        object.setPosition({column * kSpacing, row * kSpacing, 0.0f});
        const bool moves = (column + row) % 2 == 0;
        object.add<engine::TriggerArea>(moves ? engine::Shape2D::circle(0.6f) : engine::Shape2D::box(1.2f, 1.2f),
                                        moves);
        object.add<engine::PointerArea>(engine::Shape2D::box(1.0f, 1.0f));
        object.add<engine::ShapeVisual>();
        object.add<Starter>();
    }
}

struct Headless {
    engine::MemoryStore store;
    engine::headless::RecordingAudioDevice audio;
    engine::headless::RecordingPlatform platform;
    engine::headless::ScriptedAdService ads;
    engine::Engine engine{engine::Services{&store, &audio, &platform, &ads, nullptr}};

    Headless(int count, Layout layout) {
        engine.registerScene(0, "Arranged", [count, layout](engine::Scene& s) { buildArranged(s, count, layout); });
    }
};

Layout layoutOf(const benchmark::State& state) { return static_cast<Layout>(state.range(1)); }

void arguments(benchmark::internal::Benchmark* b) {
    for (int layout : {0, 1})
        for (int count : {60, 240, 960, 3840}) b->Args({count, layout});
    b->ArgNames({"objects", "column"});
}

// The measured steps, each called only from its benchmark's loop, so that
// bench/scaling-instructions.sh can count their instructions by name.
[[gnu::noinline]] void startScene(engine::Engine& engine) {
    engine.loadSceneNow(0);
    engine.scene()->runPendingStarts();
}
[[gnu::noinline]] void stepPhysics(engine::Scene& scene) { scene.physicsStep(); }

// Building the scene, its creation steps and its before-first-frame steps.
void BM_SceneStart(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The engine is made and ended outside the measure.
        state.PauseTiming();
        auto h = std::make_unique<Headless>(count, layoutOf(state));
        state.ResumeTiming();
        startScene(h->engine);
        state.PauseTiming();
        h.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneStart)->Apply(arguments)->Unit(benchmark::kMicrosecond);

// One physics step: every area placed, pairs found, overlaps reported.
void BM_PhysicsStep(benchmark::State& state) {
    Headless h(static_cast<int>(state.range(0)), layoutOf(state));
    h.engine.loadSceneNow(0);
    h.engine.scene()->runPendingStarts();
    h.engine.scene()->physicsStep();  // the first step finds the overlaps already there
    for (auto _ : state) stepPhysics(*h.engine.scene());
}
BENCHMARK(BM_PhysicsStep)->Apply(arguments)->Unit(benchmark::kMicrosecond);

}  // namespace
