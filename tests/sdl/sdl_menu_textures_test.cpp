// The real menu drawn by the SDL renderer into memory: its pulsing badge is
// one look at many scales, so once it has pulsed through a cycle it makes no
// more textures, and drawn from copies scaled once (their opaque middle
// copied without blending) it is the same picture, frame by frame, as scaled
// and blended afresh each frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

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

// A software renderer drawing into a surface of its own, and the menu's frames drawn by it.
struct MemoryScreen {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    std::unique_ptr<engine::sdl::SdlRenderer> renderer =
        sdl ? std::make_unique<engine::sdl::SdlRenderer>(sdl, [](const std::string& line) { ADD_FAILURE() << line; })
            : nullptr;
    ~MemoryScreen() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }
    bool samePixels(const MemoryScreen& other) const {
        for (int y = 0; y < kHeight; ++y)
            if (std::memcmp(static_cast<const char*>(surface->pixels) + y * surface->pitch,
                            static_cast<const char*>(other.surface->pixels) + y * other.surface->pitch, kWidth * 4) != 0)
                return false;
        return true;
    }
};

TEST(SdlMenuTextures, TheBadgeDrawnFromPreScaledCopiesIsTheSamePictureEveryFrame) {
    MemoryScreen scaledEachFrame, preScaled;
    ASSERT_TRUE(scaledEachFrame.renderer && preScaled.renderer) << SDL_GetError();
    scaledEachFrame.renderer->setPreScaling(false);
    engine::headless::Harness h;
    h.engine.setScreen({kWidth, kHeight});
    quartet::registerScenes(h.engine);
    h.load(0);

    std::vector<float> widths;
    int differing = 0;
    std::uint64_t copiesAfterOneCycle = 0;
    for (int i = 0; i < 3 * kCycleFrames; ++i) {
        h.frame();
        scaledEachFrame.renderer->render(h.renderer.last);
        preScaled.renderer->render(h.renderer.last);
        if (!preScaled.samePixels(scaledEachFrame)) ++differing;
        const auto badge = h.renderer.itemsOf("Maker Badge");
        ASSERT_FALSE(badge.empty());
        widths.push_back(badge.front().rect.width);
        if (i == kCycleFrames + 10) copiesAfterOneCycle = preScaled.renderer->preScaledMade();
    }
    EXPECT_EQ(differing, 0);
    // The badge changed size on most frames, so the copies were what got drawn...
    int resized = 0;
    for (std::size_t i = 1; i < widths.size(); ++i) resized += widths[i] != widths[i - 1];
    EXPECT_GT(resized, 2 * kCycleFrames);
    EXPECT_GT(copiesAfterOneCycle, 20u);
    // The badge's picture is opaque but for its rounded edges: its copies
    // are drawn in pieces, the middle without blending (the label's are not).
    EXPECT_GT(preScaled.renderer->preScaledWithOpaqueMiddle(), 20u);
    EXPECT_LT(preScaled.renderer->preScaledWithOpaqueMiddle(), preScaled.renderer->preScaledMade());
    // ...and after a cycle it comes back to sizes it already has copies of.
    EXPECT_EQ(preScaled.renderer->preScaledMade(), copiesAfterOneCycle);
    EXPECT_EQ(scaledEachFrame.renderer->preScaledMade(), 0u);
}

}  // namespace
