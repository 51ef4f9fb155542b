/*
 * Checks when things happen inside the engine's frame: the order of its stages, how frame time
 * becomes fixed physics steps, and when sequences resume. The stage test wires an Engine to its
 * services by hand, and renderer, components and posted work write into one shared log whose order
 * is compared. The remaining tests drive a Harness and read counters from a Probe or from
 * variables a sequence captured.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/areas.h"
#include "engine/engine.h"
#include "engine/headless/harness.h"
#include "engine/headless/recording_services.h"
#include "engine_test_support.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Sequence;
using engine::Shape2D;
using engine::TriggerArea;
using engine::headless::Harness;
using engine_test::LifeSign;
using engine_test::Probe;
using Log = std::vector<std::string>;

class LoggingRenderer : public engine::Renderer {
public:
    explicit LoggingRenderer(Log* log) : log_(log) {}
    void render(const engine::DrawList&) override { log_->push_back("draw"); }

private:
    Log* log_;
};

// Notes its destructor in the log: when an object's memory goes.
class Farewell : public engine::Component {
public:
    explicit Farewell(Log* log) : log_(log) {}
    Farewell(const Farewell& other) : Component(other), log_(other.log_) {}
    ~Farewell() override { log_->push_back("freed"); }

private:
    Log* log_;
};

// In its first frame: destroys `victim`, asks for scene 2, and starts a sequence.
class Conductor : public engine::Behaviour {
public:
    Conductor(Log* log, GameObject* victim) : log_(log), victim_(victim) {}
    void onStart() override { log_->push_back("start"); }
    void onOverlapStay(GameObject&) override { log_->push_back("physics"); }
    void onPointerPress() override { log_->push_back("pointer"); }
    void onFrame() override {
        log_->push_back("frame");
        if (!victim_) return;
        // The destructor does not run here: the expected log has "freed" after "draw", so the
        // memory outlives the frame's remaining stages.
        scene().destroy(*victim_);
        victim_ = nullptr;
        // Only a request: scene 2 is created after the drawing and after the victim is freed.
        engine().loadScene(2);
        // The first step runs inside this call. The lambda is mutable because `first` is its state
        // between steps: step one returns a wait, step two returns nullopt and ends the sequence.
        startSequence(Sequence([this, first = true]() mutable -> std::optional<float> {
            log_->push_back(first ? "sequence starts" : "sequence resumes");
            if (!first) return std::nullopt;
            first = false;
            // A wait of 0 is already over when this frame reaches its sequence stage, after
            // onFrame, so both lines land in the same frame.
            return 0.0f;
        }));
    }

private:
    Log* log_;
    GameObject* victim_;
};

class CreationNote : public engine::Behaviour {
public:
    explicit CreationNote(Log* log) : log_(log) {}
    void onCreate() override { log_->push_back("next scene created"); }

private:
    Log* log_;
};

TEST(engine_frame, OneFrameRunsItsStagesInOrder) {
    // Declared first and so destroyed last: renderer, components and posted work all hold pointers
    // or references to it.
    Log log;
    engine::MemoryStore store;
    engine::headless::RecordingAudioDevice audio;
    engine::headless::RecordingPlatform platform;
    engine::headless::ScriptedAdService ads;
    LoggingRenderer renderer(&log);
    engine::Engine e(engine::Services{&store, &audio, &platform, &ads, &renderer});
    e.registerScene(1, "Stages", [&](Scene& s) {
        engine_test::addMainCamera(s);
        GameObject& victim = s.create("Victim");
        victim.add<Farewell>(&log);
        GameObject& conductor = s.create("Conductor");
        conductor.add<TriggerArea>(Shape2D::circle(10.0f), true);
        conductor.add<engine::PointerArea>(Shape2D::circle(10.0f));
        // The address is kept until the first frame, so the victim must not move while later
        // objects are created.
        conductor.add<Conductor>(&log, &victim);
        s.create("Box").add<TriggerArea>(Shape2D::box(10.0f, 10.0f), false);
    });
    e.registerScene(2, "Next", [&](Scene& s) { s.create("Note").add<CreationNote>(&log); });
    ASSERT_TRUE(e.loadSceneNow(1));
    e.post([&] { log.push_back("posted"); });
    e.pointerDown({540.0f, 960.0f});  // the screen centre: world origin

    e.frame(engine::Engine::kPhysicsStep);
    EXPECT_EQ(log, (Log{"posted", "start", "physics", "pointer", "frame", "sequence starts", "sequence resumes",
                        "draw", "freed", "next scene created"}));
}

// A moving trigger resting on a static box: every physics step reports one stay.
Probe& stepCounter(Harness& h) {
    h.build([](Scene& s) {
        GameObject& mover = s.create("Mover");
        mover.add<TriggerArea>(Shape2D::circle(1.0f), true);
        mover.add<Probe>(nullptr, "mover");
        s.create("Ground").add<TriggerArea>(Shape2D::box(4.0f, 4.0f), false);
    });
    return *h.object("Mover").get<Probe>();
}

TEST(engine_frame, PhysicsRunsFixedStepsForTheTimeThatPassedAndCarriesTheRest) {
    struct Case {
        const char* name;
        std::vector<float> frames;
        std::vector<int> stepsAfterEach;  // running total
    };
    // With a step of 0.02 s, 0.05 gives two steps and leaves 0.01; the next 0.05 makes 0.06, three
    // more steps, five in total. Sums that land on a step boundary, such as 0.01 left over plus
    // 0.01, must count despite float rounding.
    const Case cases[] = {
        {"a 0.05 s frame is two steps, the rest carried", {0.05f, 0.05f}, {2, 5}},
        {"0.02 s frames are one step each", {0.02f, 0.02f, 0.02f}, {1, 2, 3}},
        {"short frames add up", {0.01f, 0.009f, 0.011f}, {0, 0, 1}},
        {"an empty frame steps nothing", {0.0f}, {0}},
        {"a long stall is stepped through", {0.25f, 0.01f}, {12, 13}},
        {"negative time counts as none", {-1.0f, 0.02f}, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        Probe& mover = stepCounter(h);
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            h.frame(c.frames[i]);
            EXPECT_EQ(mover.stays, c.stepsAfterEach[i]) << "after frame " << i;
            // The behaviour sees the frame's whole length, not the physics step's, and a negative
            // length as 0.
            EXPECT_FLOAT_EQ(mover.lastDelta, std::max(c.frames[i], 0.0f));
            EXPECT_FLOAT_EQ(h.engine.deltaTime(), std::max(c.frames[i], 0.0f));
        }
    }
}

TEST(engine_frame, SixtyFramesASecondMakeFiftyStepsASecond) {
    Harness h;
    Probe& mover = stepCounter(h);
    h.frames(600);
    // 600 frames of 1/60 s are 10 s, and 10 / 0.02 = 500: one step lost to accumulated rounding
    // would fail here, while the clock below gets a tolerance.
    EXPECT_EQ(mover.stays, 500);
    EXPECT_NEAR(h.scene().time(), 10.0, 1e-4);
}

TEST(engine_frame, SequenceRunsItsFirstStepAtOnceAndLaterStepsAfterTheirWaits) {
    struct Case {
        const char* name;
        std::vector<float> waits;  // asked for by successive steps
        float frame;
        std::vector<int> resumeFrames;  // frame numbers (1 = the first after the start) of the later steps
    };
    // A sequence resumes in the first frame by which its wait has passed: 0.25 s is not over after
    // two 0.1 s frames but is after three. Waits of 0.1, 0.3 and 0.1 take 1, 3 and 1 frames, hence
    // frames 1, 4 and 5.
    const Case cases[] = {
        {"wait 0.2 with 0.1 s frames resumes on the second frame", {0.2f}, 0.1f, {2}},
        {"wait 0 resumes in the next frame", {0.0f}, 0.1f, {1}},
        {"a wait between frames resumes on the frame after it", {0.25f}, 0.1f, {3}},
        {"a one-second wait at 60 frames a second", {1.0f}, 1.0f / 60.0f, {60}},
        {"each wait counts from the step that asked for it", {0.1f, 0.3f, 0.1f}, 0.1f, {1, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.build([](Scene& s) { s.create("Owner").add<Probe>(nullptr, "owner"); });
        int frameNumber = 0;
        std::vector<int> ranOn;
        std::size_t step = 0;
        h.object("Owner").get<Probe>()->startSequence(Sequence([&]() -> std::optional<float> {
            ranOn.push_back(frameNumber);
            // Reached once all waits are handed out, so n waits give n + 1 runs.
            if (step == c.waits.size()) return std::nullopt;
            return c.waits[step++];
        }));
        ASSERT_EQ(ranOn, std::vector<int>{0}) << "the first step runs inside the start call";
        const int last = c.resumeFrames.back();
        // Counts in the variable the sequence captured, so each run records its frame; the five
        // frames past the last resume catch a finished sequence running again.
        for (frameNumber = 1; frameNumber <= last + 5; ++frameNumber) h.frame(c.frame);
        std::vector<int> expected{0};
        expected.insert(expected.end(), c.resumeFrames.begin(), c.resumeFrames.end());
        EXPECT_EQ(ranOn, expected);
    }
}

TEST(engine_frame, SequenceWhoseOwnerIsDestroyedStops) {
    Harness h;
    int steps = 0;
    h.build([](Scene& s) {
        s.create("Owner").add<Probe>(nullptr, "owner");
        s.create("Survivor");
    });
    // Asks for another wait each time and so does not end by itself: only the loss of its owner
    // can stop it.
    h.object("Owner").get<Probe>()->startSequence(Sequence([&]() -> std::optional<float> {
        ++steps;
        return 0.1f;
    }));
    h.frames(2, 0.1f);
    // One run inside the start call and one in each of the two frames.
    EXPECT_EQ(steps, 3);
    h.scene().destroy(h.object("Owner"));
    h.frames(5, 0.1f);
    EXPECT_EQ(steps, 3);
}

}  // namespace
