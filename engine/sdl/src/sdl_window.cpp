#include "engine/sdl/sdl_window.h"

#include <SDL.h>

#include "engine/engine.h"

namespace engine::sdl {

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowSettings& settings, Log log) {
    if (settings.software) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    // Touch arrives as finger events; the mouse events SDL makes up from them would double every press.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log(std::string("window: no display (") + SDL_GetError() + ")");
        return nullptr;
    }
    std::unique_ptr<SdlWindow> made(new SdlWindow());
    made->software_ = settings.software;
    made->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     settings.width, settings.height, SDL_WINDOW_RESIZABLE);
    if (!made->window_) {
        log(std::string("window: cannot open a window (") + SDL_GetError() + ")");
        return nullptr;
    }
    const Uint32 flags = settings.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    made->sdlRenderer_ = SDL_CreateRenderer(made->window_, -1, flags);
    if (!made->sdlRenderer_ && !settings.software) {
        made->software_ = true;
        made->sdlRenderer_ = SDL_CreateRenderer(made->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!made->sdlRenderer_) {
        log(std::string("window: cannot draw in the window (") + SDL_GetError() + ")");
        return nullptr;
    }
    made->renderer_ = std::make_unique<SdlRenderer>(made->sdlRenderer_, log);
    return made;
}

SdlWindow::~SdlWindow() {
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

ScreenSize SdlWindow::screenSize() const {
    ScreenSize size;
    SDL_GetRendererOutputSize(sdlRenderer_, &size.width, &size.height);
    return size;
}

Vec2 SdlWindow::toEngine(float windowX, float windowY) const {
    // Window coordinates can differ from drawable pixels (high-density screens).
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const ScreenSize pixels = screenSize();
    const float sx = windowWidth > 0 ? static_cast<float>(pixels.width) / windowWidth : 1.0f;
    const float sy = windowHeight > 0 ? static_cast<float>(pixels.height) / windowHeight : 1.0f;
    return {windowX * sx, pixels.height - windowY * sy};
}

bool SdlWindow::pumpEvents(Engine& engine) {
    SDL_Event event;
    bool open = true;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) engine.setScreen(screenSize());
                // The picture is drawn on change only: one that was covered or lost is drawn again.
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    renderer_->invalidate();
                // The pointer leaving the window ends hovering, but not a drag in progress.
                if (event.window.event == SDL_WINDOWEVENT_LEAVE && !mouseHeld_ && !finger_) engine.pointerGone();
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID && !finger_)
                    engine.pointerMove(toEngine(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || finger_) break;
                const Vec2 at = toEngine(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
                engine.pointerMove(at);
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    mouseHeld_ = true;
                    engine.pointerDown(at);
                } else if (mouseHeld_) {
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
                if (!finger_ || *finger_ != event.tfinger.fingerId) break;
                const ScreenSize pixels = screenSize();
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

bool SdlWindow::saveScreenshot(const std::string& path, std::string& why) {
    renderer_->prepareReadBack();
    const ScreenSize size = screenSize();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) {
        why = SDL_GetError();
        return false;
    }
    bool saved = SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
                 SDL_SaveBMP(shot, path.c_str()) == 0;
    if (!saved) why = SDL_GetError();
    SDL_FreeSurface(shot);
    return saved;
}

}  // namespace engine::sdl
