#pragma once

#include <functional>
#include <string>

#include "engine/sdl/log.h"

namespace engine {
class Engine;
}

namespace engine::sdl {

class SdlPlatform;
class SdlWindow;

struct LoopSettings {
    // A stall (a dragged window, a slow disk) counts as this much time at
    // most, so it cannot flood the fixed physics steps.
    static constexpr float kLongestFrame = 0.25f;
    // Frames are paced to this rate when the renderer does not wait for the display.
    static constexpr int kFramesPerSecond = 60;

    // Stop after this many frames (0: run until the player quits).
    int frames = 0;
    // Where to save the last frame drawn, as BMP (empty: nowhere).
    std::string screenshot;
    // Called between frames after the window changed size (the engine's
    // screen already holds the new size): a game with a fixed-aspect picture
    // fits it again here.
    std::function<void()> onResize;
};

// Runs the engine's frames in the window until the window is closed, the
// game quits or the frame count is reached. Returns the process exit status.
int runDesktopLoop(Engine& engine, SdlWindow& window, SdlPlatform& platform, const LoopSettings& settings, Log log);

}  // namespace engine::sdl
