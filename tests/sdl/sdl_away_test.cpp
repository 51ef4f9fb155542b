// While the player is away (the window minimised, hidden or without the
// focus) the desktop loop runs no frame and draws nothing, and the round's
// countdown holds; it resumes where it was. Window events are pushed into
// SDL's queue on the dummy video driver, as the desktop would send them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/headless/harness.h"
#include "engine/sdl/desktop_loop.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_window.h"
#include "game/timer.h"
#include "scenes/all_scenes.h"

namespace {

void pushWindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(what);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

struct AwayCase {
    const char* name;
    SDL_WindowEventID leave;
    SDL_WindowEventID back;
};

TEST(SdlAway, TheCountdownHoldsWhileThePlayerIsAway) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = engine::sdl::SdlWindow::open({}, [](const std::string& line) { ADD_FAILURE() << line; });
    ASSERT_NE(window, nullptr);
    engine::sdl::SdlPlatform platform;

    constexpr int kLeaveAt = 10, kBackAt = 30, kLastPass = 45;
    for (const AwayCase& c : {AwayCase{"focus lost", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                              AwayCase{"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                              AwayCase{"hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}}) {
        SCOPED_TRACE(c.name);
        engine::headless::Harness h;
        quartet::registerScenes(h.engine);
        h.store.setInt("Time", 60);
        h.load(1);
        auto& timer = *h.object("Timer").get<quartet::Timer>();

        float clockWhenLeaving = 0;
        int drawnWhenLeaving = 0;
        std::uint64_t framesWhenLeaving = 0;
        std::chrono::steady_clock::time_point left;
        double secondsAway = 0;
        engine::sdl::LoopSettings loop;
        loop.frames = kLastPass;
        loop.afterPass = [&](int pass) {
            if (pass == kLeaveAt) {
                clockWhenLeaving = timer.timespend;
                drawnWhenLeaving = h.renderer.frames;
                framesWhenLeaving = h.engine.frameCount();
                left = std::chrono::steady_clock::now();
                pushWindowEvent(c.leave);
            }
            if (pass > kLeaveAt && pass <= kBackAt) {
                EXPECT_TRUE(window->away());
                EXPECT_EQ(timer.timespend, clockWhenLeaving) << "pass " << pass;
                EXPECT_EQ(h.renderer.frames, drawnWhenLeaving) << "pass " << pass;
                EXPECT_EQ(h.engine.frameCount(), framesWhenLeaving) << "pass " << pass;
            }
            if (pass == kBackAt) {
                secondsAway = std::chrono::duration<double>(std::chrono::steady_clock::now() - left).count();
                pushWindowEvent(c.back);
            }
        };
        EXPECT_EQ(engine::sdl::runDesktopLoop(h.engine, *window, platform, loop, [](const std::string&) {}), 0);

        EXPECT_FALSE(window->away());
        EXPECT_GT(clockWhenLeaving, 0.0f) << "the clock ran before the player left";
        // Twenty passes away are spent waiting for events, not spinning.
        EXPECT_GE(secondsAway, 1.5);
        // Back: the clock runs on from where it held, without the time away.
        const int framesBack = kLastPass - kBackAt;
        EXPECT_GT(timer.timespend, clockWhenLeaving);
        EXPECT_LT(timer.timespend - clockWhenLeaving, framesBack * engine::sdl::LoopSettings::kLongestFrame);
        EXPECT_LT(timer.timespend - clockWhenLeaving, secondsAway);
        // SDL hands over an event pushed during a wait one poll later: the
        // first pass back may still be spent away, never more.
        EXPECT_GE(h.renderer.frames, drawnWhenLeaving + framesBack - 1);
        EXPECT_LE(h.renderer.frames, drawnWhenLeaving + framesBack);
    }
}

// Work held back for the first picture runs once, after the first pass that
// draws (not while the window starts away), and not at all when the loop
// ends with that picture.
TEST(SdlAway, WorkAfterTheFirstPictureRunsOnceWhenOneIsShown) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = engine::sdl::SdlWindow::open({}, [](const std::string& line) { ADD_FAILURE() << line; });
    ASSERT_NE(window, nullptr);
    engine::sdl::SdlPlatform platform;
    engine::headless::Harness h;
    quartet::registerScenes(h.engine);
    h.load(0);

    std::vector<int> calls;  // the pass each call followed
    int passesDone = 0;
    engine::sdl::LoopSettings loop;
    loop.frames = 12;
    loop.afterFirstPicture = [&] { calls.push_back(passesDone + 1); };
    loop.afterPass = [&](int pass) {
        passesDone = pass;
        if (pass == 4) pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    };
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(engine::sdl::runDesktopLoop(h.engine, *window, platform, loop, [](const std::string&) {}), 0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_GT(calls[0], 4) << "called while the window was away";
    EXPECT_LE(calls[0], 6);

    calls.clear();
    passesDone = 0;
    loop.frames = 1;
    loop.afterPass = [&](int pass) { passesDone = pass; };
    EXPECT_EQ(engine::sdl::runDesktopLoop(h.engine, *window, platform, loop, [](const std::string&) {}), 0);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
