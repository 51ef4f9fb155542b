// The real menu on the real window loop (the dummy video driver), resting as
// the player's game does: the badge's pulse runs a frame every 1/60 s but
// the loop wakes for one in four, and a click that comes during a batch is
// heard on the very next frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/headless/harness.h"
#include "engine/sdl/desktop_loop.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_window.h"
#include "engine/ui.h"
#include "game/object_names.h"
#include "scenes/all_scenes.h"
#include "sdl_test_events.h"

namespace {

TEST(SdlMenuBatch, ThePulseStepsEveryFrameWhileTheLoopWakesForOneInFourAndAClickIsHeardNextFrame) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = engine::sdl::SdlWindow::open({}, [](const std::string& line) { ADD_FAILURE() << line; });
    ASSERT_NE(window, nullptr);
    engine::sdl::SdlPlatform platform;
    engine::headless::Harness h;
    quartet::registerScenes(h.engine);
    h.load(0);
    const engine::GameObject& badge = h.object("Maker Badge");
    const auto& play = *h.object(quartet::names::playButton(quartet::GameType::Normal)).get<engine::Button>();

    constexpr int kClickAt = 60, kLastPass = 64;
    std::vector<std::uint64_t> frames;  // the engine's frames at the end of each pass
    std::vector<float> sizes;
    bool interactableBeforeClick = false;
    std::chrono::steady_clock::time_point began, clicked;
    engine::sdl::LoopSettings loop;
    loop.restWhenIdle = true;
    loop.afterPass = [&](int pass) {
        frames.push_back(h.engine.frameCount());
        sizes.push_back(badge.localScale().x);
        if (pass == 1) began = std::chrono::steady_clock::now();
        if (pass == kClickAt) {
            clicked = std::chrono::steady_clock::now();
            interactableBeforeClick = play.interactable;
            sdl_test_events::pushClick(h.engine, h.engine.canvasToScreen({play.gameObject().position().x,
                                                                         play.gameObject().position().y}));
        }
        if (pass == kLastPass) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    };
    EXPECT_EQ(engine::sdl::runDesktopLoop(h.engine, *window, platform, loop, [](const std::string&) {}), 0);
    ASSERT_GE(frames.size(), static_cast<std::size_t>(kLastPass));

    // Wakes of four frames each, once the menu has settled.
    int fullBatches = 0;
    for (int pass = 10; pass < kClickAt; ++pass) fullBatches += frames[pass] - frames[pass - 1] == 4 ? 1 : 0;
    EXPECT_GE(fullBatches, (kClickAt - 10) * 3 / 4);
    // Every frame 1/60 s of the clock: as many frames as the time took
    // (fewer only when the machine is slow to wake the loop).
    const double seconds = std::chrono::duration<double>(clicked - began).count();
    const double ran = static_cast<double>(frames[kClickAt - 1] - frames[0]);
    EXPECT_LE(ran, seconds * 60.0 + 5.0);
    EXPECT_GE(ran, seconds * 60.0 * 0.6);

    // Each pass shows the size that many single frames give the badge.
    engine::headless::Harness every;
    quartet::registerScenes(every.engine);
    every.load(0);
    std::uint64_t stepped = 0;
    for (int pass = 0; pass < kClickAt; ++pass) {
        for (; stepped < frames[pass]; ++stepped) every.frame();
        EXPECT_EQ(sizes[pass], every.object("Maker Badge").localScale().x) << "pass " << pass + 1;
    }

    // The click, pushed after a pass, is heard by the next frame, the next pass's only one.
    EXPECT_TRUE(interactableBeforeClick);
    EXPECT_EQ(frames[kClickAt], frames[kClickAt - 1] + 1);
    EXPECT_FALSE(play.interactable) << "the roulette did not start";
}

}  // namespace
