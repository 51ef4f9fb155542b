#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/sdl/log.h"
#include "engine/sdl/sdl_renderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class Engine;
}

namespace engine::sdl {

struct WindowSettings {
    std::string title = "Quartet";
    // Portrait, as on a phone; the player may resize it.
    int width = 540;
    int height = 960;
    // The software renderer is the one that works everywhere here; with it
    // SDL must not load a CPU OpenGL driver behind our back (about 100 MiB and
    // 90 ms of start-up, up to 20 ms of CPU a frame).
    bool software = true;
};

// The game's window, its SDL renderer and the translation of its events
// into engine input. Main-thread only.
class SdlWindow {
public:
    // Null after one log line when no window can be opened (no display).
    static std::unique_ptr<SdlWindow> open(const WindowSettings& settings, Log log);
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;
    ~SdlWindow();

    SdlRenderer& renderer() { return *renderer_; }
    // The drawable size in pixels.
    ScreenSize screenSize() const;
    bool softwareRendering() const { return software_; }

    // Hands the pending events to the engine: pointer (mouse, or the first
    // finger on touch) in engine pixels with y flipped to point up, and a
    // new screen size after a resize. False once the player closed the window.
    bool pumpEvents(Engine& engine);
    // Shows what changed since the last present; returns the rectangles
    // shown (empty: nothing changed, nothing was presented).
    std::vector<PixelRect> present();
    // The whole picture drawn so far, as a BMP file.
    bool saveScreenshot(const std::string& path, std::string& why);

private:
    SdlWindow() = default;
    Vec2 toEngine(float windowX, float windowY) const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool software_ = true;
    bool mouseHeld_ = false;
    std::optional<std::int64_t> finger_;  // the finger that acts as the pointer
};

}  // namespace engine::sdl
