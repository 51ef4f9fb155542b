// Draws frames with the SDL renderer into a plain memory surface (no display
// needed) and reads the pixels back.
#include "engine/sdl/sdl_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Color;
using engine::DrawItem;
using engine::DrawList;
using engine::Rect;

constexpr int kWidth = 200;
constexpr int kHeight = 300;
constexpr Color kBar{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kView{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

struct Rgb {
    int r, g, b;
};

class SdlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        renderer = std::make_unique<engine::sdl::SdlRenderer>(sdl, [this](const std::string& l) { log.push_back(l); });
    }
    void TearDown() override {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
    }

    // Pixel in engine coordinates: origin bottom-left.
    Rgb at(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + (kHeight - 1 - y) * surface->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2]};
    }

    static DrawItem clear(Rect rect, Color color) {
        DrawItem item;
        item.kind = DrawItem::Kind::Clear;
        item.rect = rect;
        item.color = color;
        return item;
    }
    static DrawItem ball(Rect rect, Color fill) {
        DrawItem item;
        item.kind = DrawItem::Kind::Shape;
        item.shape = engine::ShapeKind::Circle;
        item.rect = rect;
        item.color = fill;
        return item;
    }
    // A letterboxed frame: bars all over, a red viewport inside.
    static DrawList letterboxed() {
        DrawList frame;
        frame.screen = {kWidth, kHeight};
        frame.items.push_back(clear({0, 0, kWidth, kHeight}, kBar));
        frame.items.push_back(clear({20, 50, 160, 200}, kView));
        return frame;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::sdl::SdlRenderer> renderer;
    std::vector<std::string> log;
};

#define EXPECT_RGB(pixel, R, G, B)                                       \
    do {                                                                 \
        const Rgb p_ = (pixel);                                          \
        EXPECT_NEAR(p_.r, R, 8);                                         \
        EXPECT_NEAR(p_.g, G, 8);                                         \
        EXPECT_NEAR(p_.b, B, 8);                                         \
    } while (0)

TEST_F(SdlRendererTest, ShapesLandUpsideUpAndStayInTheirCamerasViewport) {
    DrawList frame = letterboxed();
    frame.items.push_back(ball({30, 60, 40, 40}, kGreen));  // bottom-left of the viewport
    frame.items.push_back(ball({0, 0, 60, 60}, kGreen));    // mostly over the bars
    renderer->render(frame);

    EXPECT_RGB(at(50, 80), 0, 255, 0);     // the ball's centre, counted from the bottom
    EXPECT_RGB(at(50, 300 - 80), 255, 0, 0);  // the same row from the top is plain viewport
    EXPECT_RGB(at(31, 61), 255, 0, 0);     // the corner of its box is outside the circle
    EXPECT_RGB(at(30, 30), 0, 0, 255);     // the second ball is cut at the viewport's edge
    EXPECT_RGB(at(25, 55), 0, 255, 0);     // and drawn inside it
    EXPECT_RGB(at(10, 290), 0, 0, 255);
}

TEST_F(SdlRendererTest, OutlinesGlyphsAndFillAmount) {
    DrawList frame = letterboxed();
    DrawItem ringed = ball({40, 100, 60, 60}, kGreen);
    ringed.outline = kWhite;
    ringed.outlineWidth = 6.0f;
    frame.items.push_back(ringed);

    DrawItem half;
    half.kind = DrawItem::Kind::Image;
    half.rect = {40, 200, 100, 20};
    half.color = kWhite;
    half.fillAmount = 0.5f;
    frame.items.push_back(half);
    DrawItem roundHalf = half;
    roundHalf.rect.y = 170;
    roundHalf.cornerRadius = 6.0f;
    frame.items.push_back(roundHalf);
    renderer->render(frame);

    EXPECT_RGB(at(70, 130), 0, 255, 0);   // fill at the centre
    EXPECT_RGB(at(70, 157), 255, 255, 255);  // the ring just inside the top edge
    EXPECT_RGB(at(42, 130), 255, 255, 255);  // and at the left
    for (int y : {210, 180}) {
        EXPECT_RGB(at(70, y), 255, 255, 255);  // filled from the left...
        EXPECT_RGB(at(115, y), 255, 0, 0);     // ...to half the width only
    }
}

TEST_F(SdlRendererTest, TextRunsKeepTheirColoursAndGlyphsShowOnShapes) {
    if (!renderer->hasFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    DrawList frame = letterboxed();
    DrawItem text;
    text.kind = DrawItem::Kind::Text;
    text.rect = {20, 200, 160, 40};
    text.color = kWhite;
    text.fontSize = 28.0f;
    text.runs = {{"WWW", Color{0, 1, 0, 1}}, {"MMM", std::nullopt}};
    frame.items.push_back(text);
    DrawItem marked = ball({60, 60, 80, 80}, Color{0, 0, 0, 1});
    marked.glyph = "\u2605";  // a star
    marked.glyphColor = kWhite;
    frame.items.push_back(marked);
    renderer->render(frame);

    // The tagged run (first) in green, then the untagged one in the label's white.
    int green = 0, white = 0;
    long greenX = 0, whiteX = 0;
    for (int y = 200; y < 240; ++y)
        for (int x = 20; x < 180; ++x) {
            const Rgb p = at(x, y);
            if (p.g > 200 && p.r < 60 && p.b < 60) ++green, greenX += x;
            if (p.r > 200 && p.g > 200 && p.b > 200) ++white, whiteX += x;
        }
    ASSERT_GT(green, 20);
    ASSERT_GT(white, 20);
    EXPECT_LT(greenX / green + 30, whiteX / white);
    EXPECT_RGB(at(100, 100), 255, 255, 255);  // the star covers the ball's centre
    EXPECT_RGB(at(70, 100), 0, 0, 0);         // and leaves its rim
    EXPECT_TRUE(log.empty());
}

TEST_F(SdlRendererTest, EachLookIsPaintedOnceAndReused) {
    DrawList frame = letterboxed();
    for (int i = 0; i < 16; ++i) frame.items.push_back(ball({30.0f + (i % 4) * 35.0f, 60.0f + (i / 4) * 35.0f, 30, 30}, kGreen));
    frame.items.push_back(ball({30, 220, 30, 30}, kWhite));
    renderer->render(frame);
    EXPECT_EQ(renderer->cachedTextures(), 2u);  // sixteen green balls share one texture
    for (int i = 0; i < 10; ++i) renderer->render(frame);
    EXPECT_EQ(renderer->cachedTextures(), 2u);

    // Looks that stop being drawn are let go.
    DrawList empty = letterboxed();
    for (std::uint64_t i = 0; i < engine::sdl::SdlRenderer::kUnusedFramesKept + 70; ++i) renderer->render(empty);
    EXPECT_EQ(renderer->cachedTextures(), 0u);
}

TEST_F(SdlRendererTest, ShadedBallsTilesAndShadowsArePaintedOnceAndReused) {
    const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
    DrawList frame = letterboxed();
    DrawItem shadow = ball({40, 60, 70, 70}, Color{0, 0, 0, 0.5f});
    shadow.softness = 14.0f;
    frame.items.push_back(shadow);
    DrawItem tile = ball({110, 60, 60, 60}, grey);
    tile.shape = engine::ShapeKind::RoundedRect;
    tile.cornerRadius = 8.0f;
    tile.shading = engine::ShapeShading::Raised;
    frame.items.push_back(tile);
    for (int i = 0; i < 8; ++i) {
        DrawItem lit = ball({30.0f + (i % 4) * 36.0f, 150.0f + (i / 4) * 36.0f, 32, 32}, grey);
        lit.shading = engine::ShapeShading::Sphere;
        frame.items.push_back(lit);
    }
    DrawItem big = ball({60, 200, 80, 40}, grey);
    big.shape = engine::ShapeKind::RoundedRect;
    big.cornerRadius = 20.0f;
    big.shading = engine::ShapeShading::Sphere;
    frame.items.push_back(big);
    // The same grey, flat: a look of its own.
    frame.items.push_back(ball({140, 220, 32, 32}, grey));
    renderer->render(frame);
    EXPECT_EQ(renderer->cachedTextures(), 5u);
    for (int i = 0; i < 10; ++i) renderer->render(frame);
    EXPECT_EQ(renderer->cachedTextures(), 5u) << "nothing painted again";

    // A lit ball: bright toward the upper left, darker toward the lower right.
    const Rgb upperLeft = at(30 + 10, 150 + 22), lowerRight = at(30 + 22, 150 + 10);
    EXPECT_GT(upperLeft.r, lowerRight.r + 40);
    EXPECT_GT(upperLeft.r, 128) << "the lit side brighter than the flat colour";
    const Rgb flat = at(156, 236);
    EXPECT_NEAR(flat.r, 128, 3);
    // A raised tile: lighter at the top than at the bottom.
    EXPECT_GT(at(140, 112).r, at(140, 68).r + 10);
    // A soft shadow: darkest in its middle, fading toward its edge (over the red viewport).
    // 70 across with 14 pixels of fade: the fade runs from y = 74 down to 60, the rectangle's edge.
    const Rgb middle = at(75, 95), inner = at(75, 71), outer = at(75, 63), beyond = at(75, 58);
    EXPECT_NEAR(middle.r, 128, 4);
    EXPECT_GT(inner.r, middle.r + 3);
    EXPECT_GT(outer.r, inner.r + 40);
    EXPECT_GT(outer.r, 200);
    EXPECT_EQ(beyond.r, 255);
}

}  // namespace
