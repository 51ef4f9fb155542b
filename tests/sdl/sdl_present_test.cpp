// Drawing on change in a real (dummy-driver) window with the software
// renderer: what is presented, and what the picture then holds.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/sdl_window.h"

namespace {

using engine::Color;
using engine::DrawItem;
using engine::DrawList;
using engine::Rect;
using engine::sdl::PixelRect;

// Renders small frames into a window of 200 by 300 pixels and checks which rectangles present()
// reports as updated and what a screenshot then holds. The order is render, in one test a notice,
// then present, which reports what differs from the picture presented before. Rectangles from
// present() count rows from the top, while frames and shotAt() count from the bottom, so comparing
// the two means flipping y.
constexpr int kWidth = 200;
constexpr int kHeight = 300;
constexpr Color kBar{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color kView{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

struct Rgb {
    int r, g, b;
};

class SdlPresentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its video starts, so it must be set before the window is
        // opened.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine::sdl::WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        window = engine::sdl::SdlWindow::open(settings, [](const std::string& line) { ADD_FAILURE() << line; });
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->screenSize().width, kWidth);
        shot = ::testing::TempDir() + "present_test_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
    }
    void TearDown() override {
        window.reset();
        std::remove(shot.c_str());
    }

    // A letterboxed frame with a ball in its viewport at `ballX` (pixels, from the left).
    static DrawList frameWithBall(float ballX) {
        // Items are painted in order, the viewport over the bars and the ball over both. The
        // viewport spans x 20 to 180 and y 50 to 250; with ballX = 40 the ball covers x 40 to 80
        // and y 100 to 140, so its centre is (60, 120).
        DrawList frame;
        frame.screen = {kWidth, kHeight};
        DrawItem bars;
        bars.kind = DrawItem::Kind::Clear;
        bars.rect = {0, 0, kWidth, kHeight};
        bars.color = kBar;
        frame.items.push_back(bars);
        DrawItem view = bars;
        view.rect = {20, 50, 160, 200};
        view.color = kView;
        frame.items.push_back(view);
        DrawItem ball;
        ball.kind = DrawItem::Kind::Shape;
        ball.shape = engine::ShapeKind::Circle;
        ball.rect = {ballX, 100, 40, 40};
        ball.color = kGreen;
        frame.items.push_back(ball);
        return frame;
    }

    // The whole picture read back as a screenshot; pixel in engine coordinates (origin bottom-left).
    Rgb shotAt(int x, int y) {
        std::string why;
        EXPECT_TRUE(window->saveScreenshot(shot, why)) << why;
        SDL_Surface* loaded = IMG_Load(shot.c_str());
        if (!loaded) {
            ADD_FAILURE() << SDL_GetError();
            return {-1, -1, -1};
        }
        // Converted so that each pixel is the bytes R, G, B, A in that order, whatever format the
        // loader chose.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        // Rows are stored from the top: y = 120 is row 300 - 1 - 120 = 179. The pixel is copied
        // out before its surface is freed.
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + (kHeight - 1 - y) * rgba->pitch + x * 4;
        const Rgb pixel{p[0], p[1], p[2]};
        SDL_FreeSurface(rgba);
        return pixel;
    }

    engine::sdl::SdlRenderer& renderer() { return window->renderer(); }

    std::unique_ptr<engine::sdl::SdlWindow> window;
    std::string shot;
};

// Evaluates the pixel once, as each shotAt() saves and loads a whole screenshot. A channel may be
// off by up to 8.
#define EXPECT_RGB(pixel, R, G, B)     \
    do {                               \
        const Rgb p_ = (pixel);        \
        EXPECT_NEAR(p_.r, R, 8);       \
        EXPECT_NEAR(p_.g, G, 8);       \
        EXPECT_NEAR(p_.b, B, 8);       \
    } while (0)

bool inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

TEST_F(SdlPresentTest, AnUnchangedFramePresentsNothingAndAChangePresentsOnce) {
    renderer().render(frameWithBall(40));
    EXPECT_EQ(window->present(), (std::vector<PixelRect>{{0, 0, kWidth, kHeight}}));  // the first frame, whole
    for (int i = 0; i < 3; ++i) {
        renderer().render(frameWithBall(40));
        EXPECT_TRUE(window->present().empty());
    }
    // Moving the ball by 20 pixels must be reported, but only by the first present() after it;
    // later calls, with or without another render of the same frame, find nothing left.
    renderer().render(frameWithBall(60));
    EXPECT_FALSE(window->present().empty());
    EXPECT_TRUE(window->present().empty());  // presented once, not again
    renderer().render(frameWithBall(60));
    EXPECT_TRUE(window->present().empty());
}

TEST_F(SdlPresentTest, APartialChangeUpdatesOnlyItsRectangle) {
    renderer().render(frameWithBall(40));
    window->present();
    renderer().render(frameWithBall(100));
    const std::vector<PixelRect> updated = window->present();
    ASSERT_FALSE(updated.empty());
    // The ball's old and new place (rows from the top: 300 - 140 = 160 to 200), a pixel or two around.
    const PixelRect around{38, 158, 104, 44};
    long long covered = 0;
    for (const PixelRect& r : updated) {
        EXPECT_TRUE(inside(r, around)) << r.x << "," << r.y << " " << r.width << "x" << r.height;
        covered += static_cast<long long>(r.width) * r.height;
    }
    // Holds for one joined rectangle (100 by 40 = 4000) as well as for two of 1600 each.
    EXPECT_GE(covered, 2 * 40 * 40);  // both places, at least
    // The picture: the ball moved, the viewport healed behind it, the bars untouched.
    EXPECT_RGB(shotAt(120, 120), 0, 255, 0);
    EXPECT_RGB(shotAt(60, 120), 255, 0, 0);
    EXPECT_RGB(shotAt(10, 120), 0, 0, 255);
    EXPECT_RGB(shotAt(100, 280), 0, 0, 255);
}

TEST_F(SdlPresentTest, AScreenshotAfterASkippedPresentShowsTheWholePicture) {
    renderer().render(frameWithBall(40));
    window->present();
    renderer().render(frameWithBall(40));
    ASSERT_TRUE(window->present().empty());
    EXPECT_RGB(shotAt(60, 120), 0, 255, 0);
    EXPECT_RGB(shotAt(150, 200), 255, 0, 0);
    EXPECT_RGB(shotAt(5, 5), 0, 0, 255);
}

TEST_F(SdlPresentTest, ANoticeIsPresentedWhenItComesAndGoesOnly) {
    if (!renderer().hasFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    renderer().render(frameWithBall(40));
    window->present();
    renderer().drawNotice("Copied");
    const std::vector<PixelRect> shown = window->present();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_LT(shown[0].width * shown[0].height, kWidth * kHeight / 4);  // the pill, not the screen
    for (int i = 0; i < 3; ++i) {
        renderer().render(frameWithBall(40));
        // Drawn again after each render, as the frame's own items don't include the notice; the
        // same text again must not count as a change.
        renderer().drawNotice("Copied");
        EXPECT_TRUE(window->present().empty());
    }
    renderer().drawNotice("");
    EXPECT_EQ(window->present(), shown);  // the same pill's place, healed
    // This point is (100, 75), inside the viewport and clear of the ball, so plain red is
    // expected.
    EXPECT_RGB(shotAt(kWidth / 2, static_cast<int>(kHeight * 0.25f)), 255, 0, 0);
}

}  // namespace
