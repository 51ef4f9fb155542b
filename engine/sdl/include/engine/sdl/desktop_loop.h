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
    // While the player is away the loop sleeps in the event queue for this
    // long at most between checks (of the frame count, of a quit request).
    static constexpr int kAwayWaitMilliseconds = 100;

    // Stop after this many passes of the loop (0: run until the player quits).
    // A pass while the player is away counts, though it runs no frame.
    int frames = 0;
    // Where to save the last frame drawn, as PNG (empty: nowhere).
    std::string screenshot;
    // Called between frames after the window changed size (the engine's
    // screen already holds the new size): a game with a fixed-aspect picture
    // fits it again here.
    std::function<void()> onResize;
    // Called at the end of every pass with its number (from 1), away or not:
    // tests push window events and read the game here.
    std::function<void(int pass)> afterPass;
    // Called once, after the first picture is on screen (and not when the
    // loop ends right there): work the first picture need not wait for,
    // such as opening the sound device.
    std::function<void()> afterFirstPicture;

    // A driver that plays by itself (a bot) may run the game faster than
    // real time: each pass runs `framesPerPass` frames of `fixedStep` seconds
    // (0: the time that passed), still presenting once a pass at the frame rate.
    float fixedStep = 0.0f;
    int framesPerPass = 1;
    // Called before each frame the engine runs; false ends the loop after this pass.
    std::function<bool()> beforeFrame;

    // Between frames, sleep in the event queue until the engine's next due
    // moment (Engine::secondsUntilDue) or the next event, rather than run a
    // frame every 1/60 s. Not with a driver (beforeFrame) or a fixed step,
    // which want every frame; a frame count still counts passes, so a run
    // with one may take longer than the count at the frame rate.
    bool restWhenIdle = false;
    // The longest single rest: the loop looks at the quit flag and the
    // frame count at least this often.
    static constexpr int kLongestRestMilliseconds = 60 * 1000;
    // Asked after each pass has drawn: a PNG file to save the picture to, or empty.
    std::function<std::string()> pictureWanted;
};

// Runs the engine's frames in the window until the window is closed, the
// game quits or the frame count is reached. The engine hears the player
// leave and come back (Engine::setAway); leaving, one frame of no time is
// drawn, so what the game shows for it is on screen. While the player is
// away (SdlWindow::away) no further frame runs and nothing is drawn: the
// loop waits for events, and the time away is not handed to the engine. Returns
// the process exit status.
int runDesktopLoop(Engine& engine, SdlWindow& window, SdlPlatform& platform, const LoopSettings& settings, Log log);

}  // namespace engine::sdl
