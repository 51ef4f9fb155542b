// Window events reach the engine as pointer input: mouse and first finger,
// with y flipped to point up. Runs on SDL's dummy video driver.
#include "engine/sdl/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/areas.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/headless/harness.h"

namespace {

class Taps : public engine::Behaviour {
public:
    int presses = 0, releases = 0;
    void onPointerPress() override { ++presses; }
    void onPointerRelease() override { ++releases; }
};

void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlWindowInput, MouseAndFirstFingerPressWhatIsUnderThem) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = engine::sdl::SdlWindow::open({}, [](const std::string& line) { ADD_FAILURE() << line; });
    ASSERT_NE(window, nullptr);
    const engine::ScreenSize screen = window->screenSize();
    ASSERT_EQ(screen.width, 540);
    ASSERT_EQ(screen.height, 960);

    engine::headless::Harness h;
    h.engine.setScreen(screen);
    h.build([](engine::Scene& scene) {
        scene.create("Camera").add<engine::Camera>().isMain = true;
        for (auto [name, y] : {std::pair{"Low", -600.0f}, std::pair{"High", 600.0f}}) {
            auto& target = scene.create(name);
            target.setPosition({0.0f, y, 0.0f});
            target.add<engine::PointerArea>(engine::Shape2D::circle(100.0f));
            target.add<Taps>();
        }
    });
    const engine::Vec2 low = h.screenOf(h.object("Low"));  // engine pixels, y up
    const engine::Vec2 high = h.screenOf(h.object("High"));
    ASSERT_LT(low.y, high.y);
    auto& lowTaps = *h.object("Low").get<Taps>();
    auto& highTaps = *h.object("High").get<Taps>();
    const int lowX = static_cast<int>(low.x), lowY = static_cast<int>(screen.height - low.y);  // window pixels, y down

    // A click low in the window presses the low object only.
    push(mouse(SDL_MOUSEMOTION, lowX, lowY));
    push(mouse(SDL_MOUSEBUTTONDOWN, lowX, lowY));
    push(mouse(SDL_MOUSEBUTTONUP, lowX, lowY));
    EXPECT_TRUE(window->pumpEvents(h.engine));
    h.frame();
    EXPECT_EQ(lowTaps.presses, 1);
    EXPECT_EQ(lowTaps.releases, 1);
    EXPECT_EQ(highTaps.presses, 0);

    // A finger on the high object; a second finger meanwhile is not the pointer.
    const float fx = high.x / screen.width, fy = 1.0f - high.y / screen.height;
    push(finger(SDL_FINGERDOWN, 7, fx, fy));
    push(finger(SDL_FINGERDOWN, 8, low.x / screen.width, 1.0f - low.y / screen.height));
    push(finger(SDL_FINGERUP, 8, low.x / screen.width, 1.0f - low.y / screen.height));
    push(finger(SDL_FINGERUP, 7, fx, fy));
    EXPECT_TRUE(window->pumpEvents(h.engine));
    h.frame();
    EXPECT_EQ(highTaps.presses, 1);
    EXPECT_EQ(highTaps.releases, 1);
    EXPECT_EQ(lowTaps.presses, 1);
    EXPECT_EQ(h.engine.hoveredObject(), nullptr);  // a lifted finger hovers over nothing

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(window->pumpEvents(h.engine));
}

}  // namespace

namespace {

// On a high-density screen the drawable has more pixels than the window has
// coordinates; the pointer lands on the pixel under it either way.
TEST(SdlWindowInput, PointerPositionsFollowTheDrawablesPixels) {
    struct Case {
        engine::ScreenSize window, pixels;
        float x, y;
        engine::Vec2 expected;
    };
    for (const Case& c : {Case{{540, 960}, {540, 960}, 100.0f, 60.0f, {100.0f, 900.0f}},
                          Case{{540, 960}, {1080, 1920}, 100.0f, 60.0f, {200.0f, 1800.0f}},
                          Case{{540, 960}, {1080, 1920}, 540.0f, 960.0f, {1080.0f, 0.0f}},
                          Case{{800, 600}, {1200, 900}, 0.0f, 0.0f, {0.0f, 900.0f}},
                          Case{{0, 0}, {640, 480}, 10.0f, 10.0f, {10.0f, 470.0f}}}) {
        const engine::Vec2 at = engine::sdl::windowToEngine(c.x, c.y, c.window, c.pixels);
        EXPECT_FLOAT_EQ(at.x, c.expected.x) << c.pixels.width;
        EXPECT_FLOAT_EQ(at.y, c.expected.y) << c.pixels.width;
    }
}

}  // namespace

namespace {

SDL_Event key(SDL_Keycode sym, Uint16 mod, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

// F11 and Alt+Enter switch between the window and the whole screen, and the
// engine's screen follows the new size; plain Enter and held-down repeats do not.
TEST(SdlWindowInput, F11AndAltEnterSwitchFullscreen) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = engine::sdl::SdlWindow::open({}, [](const std::string& line) { ADD_FAILURE() << line; });
    ASSERT_NE(window, nullptr);
    engine::headless::Harness h;
    h.engine.setScreen(window->screenSize());
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);

    struct Step {
        SDL_Event press;
        bool fullscreen;
    };
    for (const Step& step : {Step{key(SDLK_F11, KMOD_NONE), true}, Step{key(SDLK_F11, KMOD_NONE, true), true},
                             Step{key(SDLK_RETURN, KMOD_LALT), false}, Step{key(SDLK_RETURN, KMOD_NONE), false},
                             Step{key(SDLK_KP_ENTER, KMOD_RALT), true}, Step{key(SDLK_F11, KMOD_NONE), false}}) {
        push(step.press);
        EXPECT_TRUE(window->pumpEvents(h.engine));
        EXPECT_TRUE(window->pumpEvents(h.engine));  // the resize the switch causes
        EXPECT_EQ(window->fullscreen(), step.fullscreen) << SDL_GetKeyName(step.press.key.keysym.sym);
        // Back in a window, the size is the driver's business (the dummy one keeps the screen's).
        const engine::ScreenSize expected = step.fullscreen ? engine::ScreenSize{desktop.w, desktop.h}
                                                            : window->screenSize();
        EXPECT_EQ(h.engine.screen().width, expected.width);
        EXPECT_EQ(h.engine.screen().height, expected.height);
    }
}

}  // namespace
