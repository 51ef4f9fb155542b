#include "engine/web/web_loop.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "browser_calls.h"
#include "engine/engine.h"
#include "engine/frame_batch.h"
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
    // The longest time the next frame is handed: more after a rest, all of it.
    double longestFrame = WebLoopSettings::kLongestFrame;
    // A batch of frames that may wait (engine/frame_batch.h): the page time
    // of its first frame (ms), its length in periods (0: no batch) and the
    // frames of it already run, unseen, before input.
    double batchStart = 0.0;
    int batchPeriods = 0;
    int batchRun = 0;
    // The display's frame period (ms): the median of the last intervals
    // between two animation frames in a row. A batch's frames are that far
    // apart, so the game counts as many frames as the display would give it.
    double period = 1000.0 / 60.0;
    double intervals[8] = {};
    int nextInterval = 0;
    bool askedAtOnce = false;  // the last frame asked for the next animation frame
};

Loop& loop() {
    static Loop the;
    return the;
}

void notePeriod(Loop& l, double now) {
    if (!l.askedAtOnce) return;
    const double interval = now - l.last;
    // Two animation frames in a row, neither skipped nor a stall.
    if (interval < 4.0 || interval > 40.0) return;
    l.intervals[l.nextInterval] = interval;
    l.nextInterval = (l.nextInterval + 1) % 8;
    double seen[8];
    int count = 0;
    for (const double each : l.intervals)
        if (each > 0.0) seen[count++] = each;
    std::sort(seen, seen + count);
    l.period = seen[count / 2];
}

// Input is coming: the frames of a batch whose time has passed are run
// first, so that it is heard by the frame after it, as without a batch.
void catchUpBeforeInput() {
    Loop& l = loop();
    if (l.batchPeriods <= 1 || !l.engine) return;
    const CatchUp due =
        catchUp((emscripten_get_now() - l.batchStart) / 1000.0, l.period / 1000.0, l.batchPeriods, true);
    for (; l.batchRun < due.unseen; ++l.batchRun) l.engine->frameUnseen(static_cast<float>(l.period / 1000.0));
}

// Runs a frame; returns the milliseconds until the next is due (0: at the
// next animation frame, -1: not until something happens on the page).
double runFrame() {
    Loop& l = loop();
    const double now = emscripten_get_now();
    if (qw_page_hidden()) {
        l.last = now;
        l.batchPeriods = 0;
        l.askedAtOnce = false;
        return 0.0;
    }
    notePeriod(l, now);
    float seconds = static_cast<float>(std::clamp((now - l.last) / 1000.0, 0.0, l.longestFrame));
    l.last = now;
    l.longestFrame = WebLoopSettings::kLongestFrame;
    if (l.settings.beforeFrame) l.settings.beforeFrame();
    l.keyboard.pump(*l.engine);
    l.renderer->setNotice(l.platform->currentNotice());
    if (l.batchPeriods > 1) {
        // The batch's frames one period each, to the one this animation
        // frame shows: its last, or the one after those run before input.
        const int shown = std::clamp(static_cast<int>(std::lround((now - l.batchStart) / l.period)), l.batchRun + 1,
                                     l.batchPeriods);
        const float period = static_cast<float>(l.period / 1000.0);
        for (; l.batchRun < shown - 1; ++l.batchRun) l.engine->frameUnseen(period);
        // The shown frame takes the rest of the time, so that a late
        // animation frame loses the game no time.
        const double rest = (now - l.batchStart) / 1000.0 - (shown - 1) * static_cast<double>(period);
        seconds = static_cast<float>(std::clamp(rest, static_cast<double>(period), l.longestFrame));
        l.batchPeriods = 0;
    }
    l.engine->frame(seconds);
    l.askedAtOnce = false;
    // A driver (the test hook) wants every frame, and so does a keyboard glide.
    if (l.settings.beforeFrame || l.keyboard.gliding()) {
        l.askedAtOnce = true;
        return 0.0;
    }
    const int periods = periodsToSleep(*l.engine, l.period / 1000.0);
    if (periods > 1) {
        // Only frames that may wait are due: a timeout that ends within the
        // batch's last display period, then its animation frame.
        l.batchStart = now;
        l.batchPeriods = periods;
        l.batchRun = 0;
        return std::max(1.0, (periods - 0.5) * l.period - (emscripten_get_now() - now));
    }
    const double due = l.engine->secondsUntilDue();
    if (due == kNothingDue) {
        l.longestFrame = kNothingDue;
        return -1.0;
    }
    l.longestFrame = due + WebLoopSettings::kLongestFrame;
    l.askedAtOnce = due * 1000.0 <= 16.0;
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
    engine::web::catchUpBeforeInput();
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
    engine::web::catchUpBeforeInput();
    if (engine::KeyboardPointer::acts(*key, repeat != 0) && !l.pointerHeld) l.keyboard.keyDown(*l.engine, *key, shift != 0);
    return 1;
}

EMSCRIPTEN_KEEPALIVE void quartet_web_visibility(int hidden) {
    // Coming back: the time the tab was hidden does not count.
    if (!hidden) loop().last = emscripten_get_now();
    loop().batchPeriods = 0;
    loop().askedAtOnce = false;
    if (loop().engine) loop().engine->setAway(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void quartet_web_shared(int outcome) {
    if (loop().platform) loop().platform->shareFinished(outcome);
}

}
