// The real menu drawn by the SDL renderer into memory: its pulsing badge is
// one look at many scales, so once it has pulsed through a cycle it makes no
// more textures.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/headless/harness.h"
#include "engine/sdl/sdl_renderer.h"
#include "scenes/all_scenes.h"

namespace {

constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
// The badge's pulse: 1 to 1.15 and back by 0.0025 a frame, 120 frames.
constexpr int kCycleFrames = 120;

TEST(SdlMenuTextures, ThePulsingBadgeMakesNoTextureAfterItsFirstCycle) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr) << SDL_GetError();
    {
        engine::sdl::SdlRenderer renderer(sdl, [](const std::string& line) { ADD_FAILURE() << line; });
        engine::headless::Harness h;
        h.engine.setScreen({kWidth, kHeight});
        quartet::registerScenes(h.engine);
        h.load(0);

        float smallest = 10.0f, largest = 0.0f;
        auto run = [&](int frames) {
            for (int i = 0; i < frames; ++i) {
                h.frame();
                renderer.render(h.renderer.last);
                for (const engine::DrawItem& item : h.renderer.itemsOf("Maker Badge")) {
                    smallest = std::min(smallest, item.scale.x);
                    largest = std::max(largest, item.scale.x);
                }
            }
        };
        run(1);
        const std::uint64_t first = renderer.texturesMade();
        run(2 * kCycleFrames);
        const std::uint64_t settled = renderer.texturesMade();
        ASSERT_GT(first, 0u);
        // Its picture and its label grew into larger textures once or twice, no more.
        EXPECT_LE(settled - first, 4u);
        ASSERT_LT(smallest, 1.02f);  // the badge did pulse
        ASSERT_GT(largest, 1.12f);
        run(3 * kCycleFrames);
        EXPECT_EQ(renderer.texturesMade(), settled);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

}  // namespace
