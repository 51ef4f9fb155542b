// While the player is away (the window minimised, hidden or without the
// focus) the desktop loop runs no frame, and the round pauses as by the
// pause button; the player continues from the pause panel. Window events are pushed into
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
#include "game/game_play.h"
#include "game/timer.h"
#include "scenes/all_scenes.h"
#include "sdl_test_events.h"

namespace {

void pushWindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(what);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// How the player, back, continues from the pause panel.
enum class Continue { ClickOnContinue, Escape, Enter };

struct AwayCase {
    const char* name;
    SDL_WindowEventID leave;
    SDL_WindowEventID back;
    Continue how;
};

using sdl_test_events::pushKey;

using sdl_test_events::pushClick;

void pushContinue(const engine::headless::Harness& h, Continue how) {
    switch (how) {
        case Continue::ClickOnContinue: {
            const engine::Vec3 at = h.object("Continue Button").position();
            pushClick(h.engine, h.engine.canvasToScreen({at.x, at.y}));
            break;
        }
        case Continue::Escape: pushKey(SDLK_ESCAPE); break;
        case Continue::Enter: pushKey(SDLK_RETURN); break;
    }
}

// Away, the round pauses as the pause button pauses it: the pause panel is
// drawn before the loop sleeps, the balls are hidden and the clock holds,
// and it stays so after the player is back, until they continue from the
// panel. No frame runs while away.
TEST(SdlAway, AwayTheRoundPausesAndThePlayerContinuesFromThePanel) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = engine::sdl::SdlWindow::open({}, [](const std::string& line) { ADD_FAILURE() << line; });
    ASSERT_NE(window, nullptr);
    engine::sdl::SdlPlatform platform;

    constexpr int kLeaveAt = 10, kBackAt = 30, kContinueAt = 40, kLastPass = 55;
    for (const AwayCase& c :
         {AwayCase{"focus lost", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, Continue::ClickOnContinue},
          AwayCase{"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, Continue::Escape},
          AwayCase{"hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, Continue::Enter}}) {
        SCOPED_TRACE(c.name);
        engine::headless::Harness h;
        quartet::registerScenes(h.engine);
        h.store.setInt("Time", 60);
        h.load(1);
        auto& timer = *h.object("Timer").get<quartet::Timer>();
        const auto& round = *h.object("GamePlay").get<quartet::GamePlay>();
        const engine::GameObject& panel = *timer.PausedText;
        const auto ballsShown = [&] {
            int shown = 0;
            for (const auto& group : round.theBalls)
                for (const auto& ball : group.balls) shown += ball->activeSelf() ? 1 : 0;
            return shown;
        };

        float clockWhenLeaving = 0;
        int drawnWhenLeaving = 0;
        std::uint64_t framesWhenLeaving = 0;
        std::chrono::steady_clock::time_point left;
        double secondsAway = 0;
        bool panelDrawnAway = false;
        engine::sdl::LoopSettings loop;
        loop.frames = kLastPass;
        loop.afterPass = [&](int pass) {
            if (pass == kLeaveAt) {
                EXPECT_FALSE(panel.activeSelf());
                EXPECT_EQ(ballsShown(), 16);
                clockWhenLeaving = timer.timespend;
                drawnWhenLeaving = h.renderer.frames;
                framesWhenLeaving = h.engine.frameCount();
                left = std::chrono::steady_clock::now();
                pushWindowEvent(c.leave);
            }
            if (pass > kLeaveAt && pass <= kBackAt) {
                EXPECT_TRUE(window->away());
                EXPECT_TRUE(panel.activeSelf()) << "pass " << pass;
                EXPECT_EQ(ballsShown(), 0) << "pass " << pass;
                EXPECT_EQ(timer.timespend, clockWhenLeaving) << "pass " << pass;
                // One picture of no time, with the panel, then nothing.
                EXPECT_EQ(h.renderer.frames, drawnWhenLeaving + 1) << "pass " << pass;
                EXPECT_EQ(h.engine.frameCount(), framesWhenLeaving + 1) << "pass " << pass;
                panelDrawnAway = panelDrawnAway || !h.renderer.itemsOf("Paused Label").empty();
            }
            if (pass == kBackAt) {
                secondsAway = std::chrono::duration<double>(std::chrono::steady_clock::now() - left).count();
                pushWindowEvent(c.back);
            }
            if (pass > kBackAt + 1 && pass <= kContinueAt) {
                EXPECT_FALSE(window->away());
                EXPECT_TRUE(panel.activeSelf()) << "back, the round waits for the player, pass " << pass;
                EXPECT_EQ(timer.timespend, clockWhenLeaving) << "pass " << pass;
            }
            if (pass == kContinueAt) pushContinue(h, c.how);
        };
        EXPECT_EQ(engine::sdl::runDesktopLoop(h.engine, *window, platform, loop, [](const std::string&) {}), 0);

        EXPECT_TRUE(panelDrawnAway);
        EXPECT_FALSE(window->away());
        EXPECT_GT(clockWhenLeaving, 0.0f) << "the clock ran before the player left";
        // Twenty passes away are spent waiting for events, not spinning.
        EXPECT_GE(secondsAway, 1.5);
        EXPECT_FALSE(panel.activeSelf()) << "continued";
        EXPECT_FALSE(round.pause);
        EXPECT_EQ(ballsShown(), 16);
        // The clock runs on from where it held, without the time away.
        const int framesRunning = kLastPass - kContinueAt;
        EXPECT_GT(timer.timespend, clockWhenLeaving);
        EXPECT_LT(timer.timespend - clockWhenLeaving, framesRunning * engine::sdl::LoopSettings::kLongestFrame);
        EXPECT_LT(timer.timespend - clockWhenLeaving, secondsAway);
    }
}

// A finished round keeps its result when the player looks away and back.
TEST(SdlAway, AFinishedRoundStaysFinishedAway) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = engine::sdl::SdlWindow::open({}, [](const std::string& line) { ADD_FAILURE() << line; });
    ASSERT_NE(window, nullptr);
    engine::sdl::SdlPlatform platform;
    engine::headless::Harness h;
    quartet::registerScenes(h.engine);
    h.store.setInt("Time", 31);
    h.load(1);
    h.runFor(31.5f, 0.1f);
    const auto& timer = *h.object("Timer").get<quartet::Timer>();
    const auto& round = *h.object("GamePlay").get<quartet::GamePlay>();
    ASSERT_TRUE(round.youLose);

    engine::sdl::LoopSettings loop;
    loop.frames = 20;
    loop.afterPass = [&](int pass) {
        if (pass == 3) pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        if (pass == 10) pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        EXPECT_FALSE(timer.PausedText->activeSelf()) << "pass " << pass;
        EXPECT_TRUE(round.youLoseText->activeSelf()) << "pass " << pass;
    };
    EXPECT_EQ(engine::sdl::runDesktopLoop(h.engine, *window, platform, loop, [](const std::string&) {}), 0);
    EXPECT_TRUE(timer.timer);
    EXPECT_FALSE(round.pause);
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
