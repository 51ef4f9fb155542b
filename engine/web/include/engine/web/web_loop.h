#pragma once

#include <functional>

namespace engine {
class Engine;
}

namespace engine::web {

class WebPlatform;
class WebRenderer;

struct WebLoopSettings {
    // A stall (a busy page, a debugger) counts as this much time at most, so
    // it cannot flood the fixed physics steps.
    static constexpr float kLongestFrame = 0.25f;

    // Called between frames after the canvas changed size (the engine's
    // screen already holds the new size): a game with a fixed-aspect picture
    // fits it again here.
    std::function<void()> onResize;
    // Called before every frame the game runs (not while the tab is hidden).
    // A loop with one runs every frame at the display's rate; without, it
    // asks for no frame while nothing is due (Engine::secondsUntilDue).
    std::function<void()> beforeFrame;
    // Called once, soon after the first frame is on the canvas (from a task
    // of its own, so the browser shows the frame first): the place for work
    // the first picture does not need.
    std::function<void()> afterFirstFrame;
};

// Hooks the engine to the page (canvas size, pointer events, visibility)
// and runs its frames at the display's rate while something is due. Returns at once: the browser
// calls each frame. While the tab is hidden the game does not advance, as
// with a minimised window; the hidden time does not count. Everything passed
// in must live as long as the page. One game per page.
void startWebLoop(Engine& engine, WebRenderer& renderer, WebPlatform& platform, WebLoopSettings settings);

// Runs a frame now instead of at the next animation frame: the game's first
// picture, once its first scene is built, without waiting for the display.
void frameNow();

}  // namespace engine::web
