// Frames that may wait: a loop that rests runs a swelling look's frames in
// batches, showing one picture a batch, while every frame still comes at
// its own time and what anything else times lands, and is shown, on the
// frame it would have without batches.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/areas.h"
#include "engine/frame_batch.h"
#include "engine/headless/harness.h"
#include "engine/visuals.h"
#include "engine_test_support.h"

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Sequence;
using engine::headless::Harness;
using Log = std::vector<std::string>;

constexpr double kFrame = Harness::kFrame;

// Grows its object a little every frame, not scaled by the frame's duration.
class Swell : public engine::Behaviour {
public:
    explicit Swell(int perWake) : perWake_(perWake) {}
    void onFrame() override {
        engine::Vec3 s = gameObject().localScale();
        s.x += 0.01f;
        gameObject().setLocalScale(s);
    }
    double secondsUntilDue() const override { return 0.0; }
    int framesPerWake() const override { return perWake_; }

private:
    int perWake_;
};

// Logs a press with the frame it came in, and starts a caption change
// `captionAfter` seconds in.
class Caption : public engine::Behaviour {
public:
    Caption(Log* log, float captionAfter) : log_(log), after_(captionAfter) {}
    void onStart() override {
        startSequence(Sequence([this, first = true]() mutable -> std::optional<float> {
            if (first) {
                first = false;
                return after_;
            }
            visual().fill = {1.0f, 0.0f, 0.0f, 1.0f};
            log_->push_back("caption at frame " + std::to_string(engine().frameCount()));
            return std::nullopt;
        }));
    }
    void onPointerPress() override {
        visual().fill = {0.0f, 0.0f, 1.0f, 1.0f};
        log_->push_back("press at frame " + std::to_string(engine().frameCount()));
    }

private:
    engine::ShapeVisual& visual() { return *gameObject().get<engine::ShapeVisual>(); }
    Log* log_;
    float after_;
};

struct Frame {
    double at;
    std::uint64_t number;
    float scale;
    float handed;
    bool shown;
    engine::DrawList picture;  // what the renderer got, when shown
};

struct RestRun {
    std::vector<Frame> frames;
    Log log;
    int shown = 0;
    std::uint64_t built = 0;  // pictures the engine built
};

// A swelling badge and a button with a caption due `captionAfter` s in, on
// the resting loop for `seconds`; a press on the button `pressAt` s in
// (none when negative).
RestRun rest(int perWake, double seconds, float captionAfter, double pressAt = -1.0) {
    Harness h;
    RestRun run;
    h.build([&](Scene& s) {
        engine_test::addMainCamera(s);
        GameObject& badge = s.create("Badge");
        badge.add<engine::ShapeVisual>().size = {80.0f, 30.0f};
        badge.add<Swell>(perWake);
        GameObject& button = s.create("Button");
        button.setPosition({300.0f, 0.0f, 0.0f});
        button.add<engine::PointerArea>(engine::Shape2D::circle(40.0f));
        button.add<engine::ShapeVisual>();
        button.add<Caption>(&run.log, captionAfter);
    });
    const engine::Vec2 at = h.screenOf(h.object("Button"));
    std::vector<Harness::Arrival> arrivals;
    if (pressAt >= 0.0) arrivals.push_back({pressAt, [&h, at] {
                                                h.engine.pointerMove(at);
                                                h.engine.pointerDown(at);
                                            }});
    int drawn = h.renderer.frames;
    const std::uint64_t builtBefore = h.engine.picturesBuilt();
    const Harness::RestReport report = h.rest(
        seconds,
        [&](double now) {
            const bool shown = h.renderer.frames != drawn;
            run.frames.push_back({now, h.engine.frameCount(), h.object("Badge").localScale().x, h.engine.deltaTime(),
                                  shown, shown ? h.renderer.last : engine::DrawList{}});
            drawn = h.renderer.frames;
        },
        arrivals);
    EXPECT_EQ(report.frames, static_cast<int>(run.frames.size()));
    run.shown = report.shown;
    run.built = h.engine.picturesBuilt() - builtBefore;
    return run;
}

TEST(engine_frame_batch, TheSwellStepsOnEveryFrameAtItsTimeWhileTheLoopWakesForOneInFour) {
    const RestRun every = rest(1, 2.0 + kFrame / 2, 10.0f);
    const RestRun batched = rest(4, 2.0 + kFrame / 2, 10.0f);
    // 121 frames, 1/60 s apart, in both; a quarter of them shown.
    ASSERT_EQ(every.frames.size(), 121u);
    ASSERT_EQ(batched.frames.size(), every.frames.size());
    EXPECT_EQ(every.shown, 121);
    EXPECT_LE(batched.shown, 121 / 4 + engine::Engine::kSettleFrames + 1);
    for (std::size_t i = 0; i < every.frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_NEAR(batched.frames[i].at, i * kFrame, 1e-9);
        EXPECT_EQ(batched.frames[i].scale, every.frames[i].scale);
        if (i > 0) {
            EXPECT_FLOAT_EQ(batched.frames[i].handed, static_cast<float>(kFrame));
        }
    }
    // The start settles over a frame or two, shown; then one frame in four.
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < batched.frames.size(); ++i)
        if (batched.frames[i].shown) shown.push_back(i);
    ASSERT_GE(shown.size(), 4u);
    std::size_t settled = 0;
    while (settled + 1 < shown.size() && shown[settled + 1] == settled + 1) ++settled;
    EXPECT_LE(settled, static_cast<std::size_t>(engine::Engine::kSettleFrames + 1));
    for (std::size_t k = settled + 1; k < shown.size(); ++k) EXPECT_EQ(shown[k] - shown[k - 1], 4u) << "picture " << k;
}

TEST(engine_frame_batch, ACaptionTimedBetweenFramesComesAndIsShownOnItsFrame) {
    // Due before, on and after a batch's end, and on a frame between.
    for (const float after : {0.05f, 0.0667f, 0.11f, 0.2f, 0.51f}) {
        SCOPED_TRACE(after);
        const RestRun every = rest(1, 1.0, after);
        const RestRun batched = rest(4, 1.0, after);
        ASSERT_EQ(every.log.size(), 1u);
        EXPECT_EQ(batched.log, every.log);
        ASSERT_EQ(batched.frames.size(), every.frames.size());
        for (std::size_t i = 0; i < batched.frames.size(); ++i) {
            EXPECT_EQ(batched.frames[i].scale, every.frames[i].scale) << "frame " << i;
            if ("caption at frame " + std::to_string(batched.frames[i].number) == batched.log[0]) {
                EXPECT_TRUE(batched.frames[i].shown) << "the caption's frame " << i;
            }
        }
        EXPECT_LT(batched.shown, every.shown / 2);
    }
}

TEST(engine_frame_batch, APressDuringABatchIsHeardAndShownOnTheFrameAfterIt) {
    // A press a third of the way between frames 6 and 7, and another just
    // after a batch's first frame.
    for (const double pressAt : {6.3 * kFrame, 8.1 * kFrame, 13.9 * kFrame}) {
        SCOPED_TRACE(pressAt);
        const RestRun every = rest(1, 1.0, 10.0f, pressAt);
        const RestRun batched = rest(4, 1.0, 10.0f, pressAt);
        ASSERT_EQ(every.log.size(), 1u);
        EXPECT_EQ(batched.log, every.log);
        ASSERT_EQ(batched.frames.size(), every.frames.size());
        const int heard = static_cast<int>(std::ceil(pressAt / kFrame));
        bool found = false;
        for (std::size_t i = 0; i < batched.frames.size(); ++i) {
            EXPECT_NEAR(batched.frames[i].at, i * kFrame, 1e-9) << "frame " << i;
            EXPECT_EQ(batched.frames[i].scale, every.frames[i].scale) << "frame " << i;
            if ("press at frame " + std::to_string(batched.frames[i].number) != batched.log[0]) continue;
            found = true;
            EXPECT_EQ(static_cast<int>(i), heard);
            EXPECT_TRUE(batched.frames[i].shown);
        }
        EXPECT_TRUE(found);
        EXPECT_LT(batched.shown, every.shown / 2);
    }
}

// The frames in between are never seen, so none of them builds a picture,
// yet every picture shown is the one a loop that woke for each frame shows
// at that frame: the swell, the caption's colour and the press's alike.
TEST(engine_frame_batch, UnseenFramesBuildNoPictureAndTheShownOnesAreUnchanged) {
    struct Case {
        const char* name;
        float captionAfter;
        double pressAt;
    };
    const Case cases[] = {
        {"the swell alone", 10.0f, -1.0},
        {"a caption between a batch's frames", 0.11f, -1.0},
        {"a press during a batch", 10.0f, 8.1 * kFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RestRun every = rest(1, 1.0, c.captionAfter, c.pressAt);
        const RestRun batched = rest(4, 1.0, c.captionAfter, c.pressAt);
        ASSERT_EQ(batched.frames.size(), every.frames.size());
        EXPECT_EQ(every.built, every.frames.size());
        EXPECT_EQ(batched.built, static_cast<std::uint64_t>(batched.shown));
        EXPECT_LT(batched.shown, every.shown / 2);
        int compared = 0;
        for (std::size_t i = 0; i < batched.frames.size(); ++i) {
            if (!batched.frames[i].shown) continue;
            ASSERT_TRUE(every.frames[i].shown);
            EXPECT_FALSE(batched.frames[i].picture.items.empty()) << "frame " << i;
            EXPECT_TRUE(batched.frames[i].picture == every.frames[i].picture) << "frame " << i;
            ++compared;
        }
        EXPECT_EQ(compared, batched.shown);
    }
}

TEST(engine_frame_batch, CatchingUpAfterAWake) {
    struct Case {
        const char* name;
        double elapsed;  // in periods
        int periods;
        bool woken;
        int unseen;
        double shownAt;  // in periods
    };
    const Case cases[] = {
        {"the timeout: the batch's last frame is shown", 4.0, 4, false, 3, 4.0},
        {"the timeout a little early", 3.97, 4, false, 3, 4.0},
        {"the timeout late: no more than the batch", 6.5, 4, false, 3, 4.0},
        {"input before the first frame fell due", 0.4, 4, true, 0, 1.0},
        {"input a hair before the frame's own grid time", -0.01, 4, true, 0, 1.0},
        {"input between frames two and three", 2.5, 4, true, 2, 3.0},
        {"input on a frame's time: that frame runs before it", 2.0, 4, true, 2, 3.0},
        {"input as the batch ends", 3.99, 4, true, 3, 4.0},
        {"no batch: the next frame", 1.0, 1, false, 0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::CatchUp got = engine::catchUp(c.elapsed * kFrame, kFrame, c.periods, c.woken);
        EXPECT_EQ(got.unseen, c.unseen);
        EXPECT_NEAR(got.shownAt, c.shownAt * kFrame, 1e-9);
    }
}

// The batch is cut at the first frame on or after anything else due, and
// there is none while that comes at once or the picture settles after work.
TEST(engine_frame_batch, TheBatchEndsOnTheFrameOfTheNextFirmMoment) {
    Harness h;
    Log log;
    h.build([&](Scene& s) {
        engine_test::addMainCamera(s);
        GameObject& badge = s.create("Badge");
        badge.add<engine::ShapeVisual>();
        badge.add<Swell>(4);
        GameObject& button = s.create("Button");
        button.add<engine::ShapeVisual>();
        button.add<Caption>(&log, 2.5f * static_cast<float>(kFrame));
    });
    // The start and the caption's first step are work: frames settle first.
    h.frame();
    EXPECT_EQ(engine::periodsToSleep(h.engine, kFrame), 1);
    h.frame();
    h.frame();
    // Two frames since the start, the caption half a frame off: the batch stops on its frame.
    EXPECT_EQ(h.engine.framesPerWake(), 4);
    EXPECT_EQ(engine::periodsToSleep(h.engine, kFrame), 1);
    h.frame();
    EXPECT_EQ(log, Log{"caption at frame 4"});
    // After the caption's change: two frames settle, then full batches.
    EXPECT_EQ(engine::periodsToSleep(h.engine, kFrame), 1);
    h.frames(2);
    EXPECT_EQ(engine::periodsToSleep(h.engine, kFrame), 4);
    h.object("Badge").setActive(false);
    h.frames(3);
    EXPECT_EQ(h.engine.framesPerWake(), 1);
    EXPECT_EQ(h.engine.secondsUntilDue(), engine::kNothingDue);
}

}  // namespace
