#include "engine/web/web_loop.h"

#include <emscripten.h>

#include <algorithm>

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
};

Loop& loop() {
    static Loop the;
    return the;
}

void runFrame() {
    Loop& l = loop();
    const double now = emscripten_get_now();
    if (qw_page_hidden()) {
        l.last = now;
        return;
    }
    const float seconds = static_cast<float>(std::clamp((now - l.last) / 1000.0, 0.0, double{WebLoopSettings::kLongestFrame}));
    l.last = now;
    if (l.settings.beforeFrame) l.settings.beforeFrame();
    l.keyboard.pump(*l.engine);
    l.renderer->setNotice(l.platform->currentNotice());
    l.engine->frame(seconds);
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

}  // namespace engine::web

using engine::web::loop;

extern "C" {

EMSCRIPTEN_KEEPALIVE void quartet_web_frame() { engine::web::runFrame(); }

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
}

EMSCRIPTEN_KEEPALIVE void quartet_web_shared(int outcome) {
    if (loop().platform) loop().platform->shareFinished(outcome);
}

}
