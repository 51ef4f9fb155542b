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
class KeyboardPointer;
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
    // Fill the screen (the desktop's own resolution) instead of a window.
    bool fullscreen = false;
};

// A square picture in straight-alpha RGBA, row by row from the top.
struct IconPixels {
    int size = 0;
    std::vector<std::uint8_t> rgba;  // size * size * 4 bytes
};

// Window coordinates (y down) to engine pixels (y up) when the drawable has
// `pixels` and the window is `window` in size: on a high-density screen the
// drawable holds more pixels than the window has coordinates.
Vec2 windowToEngine(float windowX, float windowY, ScreenSize window, ScreenSize pixels);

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
    // new screen size after a resize. F11 and Alt+Enter switch fullscreen;
    // the game's keys reach it as pointer input (see KeyboardPointer).
    // False once the player closed the window.
    bool pumpEvents(Engine& engine);
    // Shows what changed since the last present; returns the rectangles
    // shown (empty: nothing changed, nothing was presented).
    std::vector<PixelRect> present();
    // The whole picture drawn so far, as a PNG file.
    bool saveScreenshot(const std::string& path, std::string& why);

    // Between the desktop and a window that fills the screen; the new size
    // reaches the engine with the next events.
    void toggleFullscreen();
    bool fullscreen() const;
    // The player is away: the window is minimised or hidden, or another
    // window has the focus. As on a phone with the game in the background,
    // no frame should run meanwhile. Follows the window's events.
    bool away() const { return minimised_ || unfocused_; }
    // The picture the desktop shows for the window (task bar, switcher).
    void setIcon(const IconPixels& icon);

private:
    SdlWindow();
    Vec2 toEngine(float windowX, float windowY) const;
    void windowEvent(Engine& engine, int what);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool software_ = true;
    bool mouseHeld_ = false;
    bool minimised_ = false;
    bool unfocused_ = false;
    std::optional<std::int64_t> finger_;  // the finger that acts as the pointer
    std::unique_ptr<KeyboardPointer> keyboard_;
};

}  // namespace engine::sdl
