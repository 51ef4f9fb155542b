#include "engine/web/web_loop.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "browser_calls.h"
#include "engine/engine.h"
#include "engine/keyboard_pointer.h"
#include "engine/web/web_keys.h"
#include "engine/web/web_platform.h"
#include "engine/web/web_renderer.h"

namespace engine::web {
namespace {

struct Loop {
    Engine* engine = nullptr;
    WebRenderer* renderer = nullptr;
    WebPlatform* platform = nullptr;
    WebLoopSettings settings;
    KeyboardPointer keyboard;
    bool pointerHeld = false;  // a mouse button or finger is down on the canvas
    double last = 0.0;  // page time of the last frame, ms
    bool running = false;
    bool shown = false;  // a frame has run (afterFirstFrame is on its way)
    // The longest time the next frame is handed: more after a rest, all of it.
    double longestFrame = WebLoopSettings::kLongestFrame;
};

Loop& loop() {
    static Loop the;
    return the;
}

// Runs a frame; returns the milliseconds until the next is due (0: at the
// next animation frame, -1: not until something happens on the page).
double runFrame() {
    Loop& l = loop();
    const double now = emscripten_get_now();
    if (qw_page_hidden()) {
        l.last = now;
        return 0.0;
    }
    const float seconds = static_cast<float>(std::clamp((now - l.last) / 1000.0, 0.0, l.longestFrame));
    l.last = now;
    l.longestFrame = WebLoopSettings::kLongestFrame;
    if (l.settings.beforeFrame) l.settings.beforeFrame();
    l.keyboard.pump(*l.engine);
    l.renderer->setNotice(l.platform->currentNotice());
    l.engine->frame(seconds);
    if (!l.shown) {
        l.shown = true;
        if (l.settings.afterFirstFrame) {
            // A task of its own: the browser puts this frame up before it runs.
            qw_soon();
        }
    }
    // A driver (the test hook) wants every frame, and so does a keyboard glide.
    if (l.settings.beforeFrame || l.keyboard.gliding()) return 0.0;
    const double due = l.engine->secondsUntilDue();
    if (due == kNothingDue) {
        l.longestFrame = kNothingDue;
        return -1.0;
    }
    l.longestFrame = due + WebLoopSettings::kLongestFrame;
    return std::ceil(due * 1000.0);
}

}  // namespace

void startWebLoop(Engine& engine, WebRenderer& renderer, WebPlatform& platform, WebLoopSettings settings) {
    Loop& l = loop();
    l.engine = &engine;
    l.renderer = &renderer;
    l.platform = &platform;
    l.settings = std::move(settings);
    l.last = emscripten_get_now();
    l.running = true;
    // Reports the canvas size at once, then calls quartet_web_frame at the
    // display's rate (requestAnimationFrame).
    qw_install();
}

void frameNow() { qw_frame_now(); }

}  // namespace engine::web

using engine::web::loop;

extern "C" {

EMSCRIPTEN_KEEPALIVE double quartet_web_frame() { return engine::web::runFrame(); }

EMSCRIPTEN_KEEPALIVE void quartet_web_resize(int width, int height) {
    auto& l = loop();
    if (!l.engine) return;
    l.engine->setScreen({width, height});
    l.renderer->invalidate();
    if (l.running && l.settings.onResize) l.settings.onResize();
}

// Kinds: 0 move, 1 down, 2 up, 3 gone; pixels with the origin bottom-left.
EMSCRIPTEN_KEEPALIVE void quartet_web_pointer(int kind, float x, float y) {
    auto& l = loop();
    if (!l.engine) return;
    const engine::Vec2 at{x, y};
    switch (kind) {
        case 0: l.engine->pointerMove(at); break;
        case 1:
            l.keyboard.mouseTookOver(*l.engine);
            l.pointerHeld = true;
            l.engine->pointerDown(at);
            break;
        case 2:
            l.pointerHeld = false;
            l.engine->pointerUp(at);
            break;
        default: l.engine->pointerGone(); break;
    }
}

// A key went down (`name` is the event's key; `repeat` when held). 1 when the
// key is one of the game's, so the page keeps it from scrolling or moving
// the browser's focus. A drag in progress keeps the pointer to itself.
EMSCRIPTEN_KEEPALIVE int quartet_web_key(const char* name, int shift, int repeat) {
    auto& l = loop();
    const std::optional<engine::Key> key = engine::web::keyNamed(name);
    if (!key || !l.engine) return key ? 1 : 0;
    if (engine::KeyboardPointer::acts(*key, repeat != 0) && !l.pointerHeld) l.keyboard.keyDown(*l.engine, *key, shift != 0);
    return 1;
}

EMSCRIPTEN_KEEPALIVE void quartet_web_visibility(int hidden) {
    // Coming back: the time the tab was hidden does not count.
    if (!hidden) loop().last = emscripten_get_now();
    if (loop().engine) loop().engine->setAway(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void quartet_web_soon() {
    if (loop().settings.afterFirstFrame) loop().settings.afterFirstFrame();
}

EMSCRIPTEN_KEEPALIVE void quartet_web_shared(int outcome) {
    if (loop().platform) loop().platform->shareFinished(outcome);
}

}
