/*
 * Opens an SDL window with its renderer, turns SDL's events into calls on the engine, and shows or
 * saves the drawn picture. open() makes everything or returns null, so the other methods use the
 * window and renderer without checking them. pumpEvents() drains SDL's queue and hands window
 * events to windowEvent(). Mouse, first finger and keyboard all drive the engine's one pointer,
 * and mouseHeld_ and finger_ record which of the first two has hold of it. Positions reach the
 * engine in real pixels with y pointing up, while SDL counts y downwards.
 */
#include "engine/sdl/sdl_window.h"

#include <SDL.h>
#include <optional>

#include "engine/engine.h"
#include "engine/sdl/png_file.h"
#include "engine/keyboard_pointer.h"
#include "quiet_stderr.h"

namespace engine::sdl {
namespace {

// The engine's name for a key the game can use, if it is one.
std::optional<Key> engineKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        // Both Enter keys give the same Key, so the game cannot tell the keypad from the main
        // block.
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_SPACE: return Key::Space;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        default: break;
    }
    // SDL's letter keycodes run consecutively and do not change with Shift, so one range covers
    // both cases: SDLK_c is 2 past SDLK_a and gives 'c'.
    if (key >= SDLK_a && key <= SDLK_z) return letterKey(static_cast<char>('a' + (key - SDLK_a)));
    return std::nullopt;
}

}  // namespace

// Returns null after logging a single message if the display, the window or the renderer cannot be
// had. Whatever was made before the failure is released by the destructor when `made` goes out of
// scope.
std::unique_ptr<SdlWindow> SdlWindow::open(const WindowSettings& settings, Log log) {
    if (settings.software) {
        // The hints come before the window and renderer are created, because SDL consults them at
        // that point and not afterwards.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    // Touch arrives as finger events; the mouse events SDL makes up from them would double every press.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    std::unique_ptr<SdlWindow> made(new SdlWindow());
    made->software_ = settings.software;
    std::string failure;
    {
        // This lives to the end of the block. A failure is therefore kept in a string and logged
        // only once the block has been left.
        const QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            failure = std::string("window: no display (") + SDL_GetError() + ")";
        } else {
            // High-density screens get drawn at their real pixel size; pointer
            // positions are scaled to match in toEngine().
            Uint32 windowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
            if (settings.fullscreen) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
            made->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                             settings.width, settings.height, windowFlags);
            if (!made->window_) failure = std::string("window: cannot open a window (") + SDL_GetError() + ")";
        }
        if (made->window_) {
            const Uint32 flags =
                settings.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
            made->sdlRenderer_ = SDL_CreateRenderer(made->window_, -1, flags);
            // When no accelerated renderer can be made, a software one is tried in the same
            // window. software_ then records what is really in use, not what the settings asked
            // for.
            if (!made->sdlRenderer_ && !settings.software) {
                made->software_ = true;
                made->sdlRenderer_ = SDL_CreateRenderer(made->window_, -1, SDL_RENDERER_SOFTWARE);
            }
            if (!made->sdlRenderer_) failure = std::string("window: cannot draw in the window (") + SDL_GetError() + ")";
        }
    }
    if (!failure.empty()) {
        log(failure);
        return nullptr;
    }
    // Built last, since it needs an SDL renderer that exists. A window handed to the caller has
    // both.
    made->renderer_ = std::make_unique<SdlRenderer>(made->sdlRenderer_, log);
    return made;
}

SdlWindow::SdlWindow() : keyboard_(std::make_unique<KeyboardPointer>()) {}

SdlWindow::~SdlWindow() {
    // The order is the reverse of open(): renderer_ was given sdlRenderer_ and must go before it,
    // and the SDL renderer goes before the window it draws in. The null checks are for a window
    // that open() gave up on halfway.
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// The size in real pixels, which on a high-density screen is larger than the window size SDL
// reports: a window of 800 by 600 may have 1600 by 1200 pixels.
ScreenSize SdlWindow::screenSize() const {
    ScreenSize size;
    SDL_GetRendererOutputSize(sdlRenderer_, &size.width, &size.height);
    return size;
}

// Scales a window position to pixels and flips y. With a window of 800 by 600 and 1600 by 1200
// pixels both scales are 2, so (100, 50) becomes (200, 1200 - 100) = (200, 1100). A window side of
// zero uses a scale of 1 rather than dividing by zero.
Vec2 windowToEngine(float windowX, float windowY, ScreenSize window, ScreenSize pixels) {
    const float sx = window.width > 0 ? static_cast<float>(pixels.width) / window.width : 1.0f;
    const float sy = window.height > 0 ? static_cast<float>(pixels.height) / window.height : 1.0f;
    return {windowX * sx, pixels.height - windowY * sy};
}

Vec2 SdlWindow::toEngine(float windowX, float windowY) const {
    ScreenSize window;
    SDL_GetWindowSize(window_, &window.width, &window.height);
    return windowToEngine(windowX, windowY, window, screenSize());
}

void SdlWindow::toggleFullscreen() {
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The desktop fullscreen flag includes the bit of plain fullscreen, so testing for any shared bit
// reports either kind as fullscreen.
bool SdlWindow::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void SdlWindow::setIcon(const IconPixels& icon) {
    // The icon must be square with exactly four bytes a pixel, so a size of 32 needs 4096 bytes.
    // Anything else is ignored, as SDL would otherwise read past the end of the buffer. The cast
    // makes the product a std::size_t before it can overflow an int.
    if (icon.size <= 0 || icon.rgba.size() != static_cast<std::size_t>(icon.size) * icon.size * 4) return;
    // The surface borrows the icon's pixels instead of copying them, so `icon` has to outlive it.
    // The cast is there because SDL takes a non-const pointer; freeing the surface leaves the
    // pixels alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.size,
                                                              icon.size, 32, icon.size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
}

void SdlWindow::windowEvent(Engine& engine, int what) {
    switch (what) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            engine.setScreen(screenSize());
            // The picture is drawn on change only: one that was lost is drawn again.
            renderer_->invalidate();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            renderer_->invalidate();
            break;
        case SDL_WINDOWEVENT_LEAVE:
            // The pointer leaving the window ends hovering, but not a drag in progress.
            if (!mouseHeld_ && !finger_) engine.pointerGone();
            break;
        // Minimised and hidden share one flag, so any of the three events below that bring the
        // window back clears it, whichever of the two set it.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            minimised_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            unfocused_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            unfocused_ = false;
            break;
        default:
            break;
    }
}

// Handles all the events waiting and returns false if one of them asked to quit. The rest of the
// queue is still worked through after a quit, so the engine does not miss a release that follows
// it.
bool SdlWindow::pumpEvents(Engine& engine) {
    SDL_Event event;
    bool open = true;
    // Runs once, before the queue is read, so a key passed to keyDown() below meets its first
    // pump() on the next call.
    keyboard_->pump(engine);
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                windowEvent(engine, event.window.event);
                break;
            case SDL_KEYDOWN: {
                const SDL_Keycode key = event.key.keysym.sym;
                const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
                // F11 and Alt+Enter switch fullscreen and stop here, so Alt+Enter does not reach
                // the game as Enter. Repeats are swallowed, or holding the keys would flip the
                // window back and forth.
                if (key == SDLK_F11 || (enter && (event.key.keysym.mod & KMOD_ALT))) {
                    if (event.key.repeat) break;
                    toggleFullscreen();
                    // Not every video driver reports the new size as an event.
                    engine.setScreen(screenSize());
                    break;
                }
                // A mouse drag in progress keeps the pointer to itself.
                const std::optional<Key> mapped = engineKey(key);
                if (mapped && KeyboardPointer::acts(*mapped, event.key.repeat != 0) && !mouseHeld_ && !finger_)
                    keyboard_->keyDown(engine, *mapped, (event.key.keysym.mod & KMOD_SHIFT) != 0);
                break;
            }
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID && !finger_)
                    engine.pointerMove(toEngine(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // Only the left button acts as the pointer, and not while a finger has it. Mouse
                // events that SDL derives from touch are dropped here as well as by the hint in
                // open().
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || finger_) break;
                const Vec2 at = toEngine(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                // The pointer is moved first, so that the press or release lands where the engine
                // already has the pointer.
                engine.pointerMove(at);
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    keyboard_->mouseTookOver(engine);
                    unfocused_ = false;  // a click in the window is the player here, whatever the focus says
                    mouseHeld_ = true;
                    engine.pointerDown(at);
                } else if (mouseHeld_) {
                    // Only a press accepted above gets a release. If the button went down while a
                    // finger held the pointer and comes up after the finger lifted, the pointer
                    // moves but the engine sees no release.
                    mouseHeld_ = false;
                    engine.pointerUp(at);
                }
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The first finger down is the pointer until it lifts; others are ignored.
                if (event.type == SDL_FINGERDOWN && !finger_ && !mouseHeld_) finger_ = event.tfinger.fingerId;
                // Drops the other fingers, and also a finger that landed during a mouse drag,
                // which finds finger_ empty for its whole stay unless it touches down again.
                if (!finger_ || *finger_ != event.tfinger.fingerId) break;
                const ScreenSize pixels = screenSize();
                // SDL gives finger positions as shares of the window from 0 to 1, with y down, so
                // they scale straight to pixels without toEngine(). On 1600 by 1200 pixels, (0.25,
                // 0.25) becomes (400, 900).
                const Vec2 at{event.tfinger.x * pixels.width, (1.0f - event.tfinger.y) * pixels.height};
                engine.pointerMove(at);
                if (event.type == SDL_FINGERDOWN) engine.pointerDown(at);
                if (event.type == SDL_FINGERUP) {
                    engine.pointerUp(at);
                    engine.pointerGone();  // a lifted finger hovers over nothing
                    finger_.reset();
                }
                break;
            }
            default:
                break;
        }
    }
    return open;
}

std::vector<PixelRect> SdlWindow::present() { return renderer_->present(); }

// Reads the picture back from the renderer and writes it as a PNG. On an empty window or a failed
// read it returns false with the reason in `why`; writePng() is handed the same string.
bool SdlWindow::saveScreenshot(const std::string& path, std::string& why) {
    renderer_->prepareReadBack();
    const ScreenSize size = screenSize();
    if (size.width <= 0 || size.height <= 0) {
        why = "the window has no picture";
        return false;
    }
    // Four bytes a pixel with no padding between rows: 1600 by 1200 gives a pitch of 6400 and a
    // buffer of 7,680,000 bytes. The size check above keeps both factors positive.
    const int pitch = size.width * 4;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(size.height));
    if (SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), pitch) != 0) {
        why = SDL_GetError();
        return false;
    }
    return writePng(path, size.width, size.height, pixels.data(), pitch, why);
}

}  // namespace engine::sdl
