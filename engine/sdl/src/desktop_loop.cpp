#include "engine/sdl/desktop_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/frame_batch.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_window.h"

namespace engine::sdl {

namespace {

// Only frames that may wait are due (Engine::framesPerWake): sleeps through
// a batch of frame periods from `frameStart`, or until an event, then runs
// the frames that fell due, unseen, before the event is pumped; returns the
// grid time of the frame to show next (waited for), or 0 with no batch.
Uint64 sleepThroughBatch(Engine& engine, Uint64 frameStart, double ticksPerSecond, Uint64 frameTicks) {
    const double period = static_cast<double>(frameTicks) / ticksPerSecond;
    const int periods = periodsToSleep(engine, period);
    if (periods <= 1) return 0;
    const Uint64 end = frameStart + static_cast<Uint64>(periods) * frameTicks;
    const Uint64 before = SDL_GetPerformanceCounter();
    bool woken = SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
    if (!woken && before < end) {
        const int milliseconds = static_cast<int>(std::ceil((end - before) * 1000.0 / ticksPerSecond));
        woken = SDL_WaitEventTimeout(nullptr, milliseconds) == 1;
    }
    // The frame may have started a hair ahead of the counter (its grid time).
    const double elapsed =
        (static_cast<double>(SDL_GetPerformanceCounter()) - static_cast<double>(frameStart)) / ticksPerSecond;
    const CatchUp batch = catchUp(elapsed, period, periods, woken);
    for (int i = 0; i < batch.unseen; ++i) engine.frameUnseen(static_cast<float>(period));
    Uint64 shownAt = frameStart + static_cast<Uint64>(std::llround(batch.shownAt * ticksPerSecond));
    const Uint64 ready = SDL_GetPerformanceCounter();
    if (ready < shownAt) {
        SDL_Delay(static_cast<Uint32>((shownAt - ready) * 1000 / ticksPerSecond));
    } else if (ready - shownAt > static_cast<Uint64>(LoopSettings::kLongestFrame * ticksPerSecond)) {
        // A stall (a dragged window) is not caught up on, as a long frame is cut short.
        shownAt = ready;
    }
    return shownAt;
}

}  // namespace

int runDesktopLoop(Engine& engine, SdlWindow& window, SdlPlatform& platform, const LoopSettings& settings, Log log) {
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 frameTicks = static_cast<Uint64>(ticksPerSecond / LoopSettings::kFramesPerSecond);
    engine.setScreen(window.screenSize());
    Uint64 last = SDL_GetPerformanceCounter();
    int status = 0;
    bool pictureShown = false;
    bool awayTold = false;
    const float period = 1.0f / LoopSettings::kFramesPerSecond;
    Uint64 batchFrameAt = 0;  // the counter's grid time of a batch's shown frame, 0: no batch
    const bool rests = settings.restWhenIdle && !settings.beforeFrame && settings.fixedStep <= 0.0f;
    // A frame after a rest is handed the whole rest, however long: the
    // clock and the sequences must not lose the time they slept through.
    double longestFrame = LoopSettings::kLongestFrame;
    // A task posted from another thread ends a rest: any event does.
    if (rests) {
        engine.setWakeHook([] {
            SDL_Event wake{};
            wake.type = SDL_USEREVENT;
            SDL_PushEvent(&wake);
        });
    }
    for (int count = 1;; ++count) {
        const ScreenSize before = engine.screen();
        const bool open = window.pumpEvents(engine);
        const ScreenSize after = engine.screen();
        if ((after.width != before.width || after.height != before.height) && settings.onResize) settings.onResize();
        const bool ending = !open || platform.quitRequested() || (settings.frames > 0 && count >= settings.frames);
        if (window.away() != awayTold) {
            awayTold = window.away();
            engine.setAway(awayTold);
            // What the game shows for the player's absence (a pause panel)
            // is drawn once, without advancing time, before the loop sleeps.
            if (awayTold && open) {
                engine.frame(0.0f);
                window.present();
            }
        }
        if (window.away() && !ending) {
            // As an app in the background: no frame, no drawing, and the
            // process sleeps until the window hears something.
            SDL_WaitEventTimeout(nullptr, LoopSettings::kAwayWaitMilliseconds);
            last = SDL_GetPerformanceCounter();
            if (settings.afterPass) settings.afterPass(count);
            continue;
        }
        // A batch's shown frame keeps to its period's grid: its start is its
        // grid time, and it is handed one period.
        const Uint64 now = batchFrameAt ? batchFrameAt : SDL_GetPerformanceCounter();
        const float seconds = batchFrameAt ? period
                                           : static_cast<float>(std::min<double>((now - last) / ticksPerSecond, longestFrame));
        batchFrameAt = 0;
        last = now;
        longestFrame = LoopSettings::kLongestFrame;
        // Ending while away still draws the picture as it stands, without advancing it.
        bool driverDone = false;
        if (open && window.away()) {
            engine.frame(0.0f);
        } else if (open) {
            for (int i = 0; i < std::max(1, settings.framesPerPass) && !driverDone; ++i) {
                if (settings.beforeFrame && !settings.beforeFrame()) {
                    driverDone = true;
                    break;
                }
                engine.frame(settings.fixedStep > 0.0f ? settings.fixedStep : seconds);
            }
        }
        window.renderer().drawNotice(platform.currentNotice());
        const auto save = [&](const std::string& file) {
            std::string why;
            if (!window.saveScreenshot(file, why)) {
                log("screenshot: cannot save " + file + " (" + why + ")");
                status = 1;
            }
        };
        if (ending && !settings.screenshot.empty()) save(settings.screenshot);
        if (settings.pictureWanted)
            if (const std::string file = settings.pictureWanted(); !file.empty()) save(file);
        window.present();
        if (!pictureShown) {
            pictureShown = true;
            if (!ending && !driverDone && settings.afterFirstPicture) settings.afterFirstPicture();
        }
        if (settings.afterPass) settings.afterPass(count);
        if (ending || driverDone) break;

        // Only frames that may wait are due: sleep through a batch of them,
        // waking for any event, rather than pace each frame.
        if (rests && !window.inputUnderWay()) {
            batchFrameAt = sleepThroughBatch(engine, now, ticksPerSecond, frameTicks);
            if (batchFrameAt) continue;
        }
        // The software renderer does not wait for the display: keep to the frame rate.
        // A batch's frame starts at its grid time, which may be a hair ahead.
        const Uint64 spent = SDL_GetPerformanceCounter() - std::min(now, SDL_GetPerformanceCounter());
        if (spent < frameTicks) SDL_Delay(static_cast<Uint32>((frameTicks - spent) * 1000 / ticksPerSecond));
        if (!rests || window.inputUnderWay()) continue;
        // Nothing due before the next frame would come: sleep until it is
        // due, or until an event (input, the window shown again, a quit).
        const double due = engine.secondsUntilDue();
        const double sinceFrame =
            (static_cast<double>(SDL_GetPerformanceCounter()) - static_cast<double>(now)) / ticksPerSecond;
        const double rest = due - sinceFrame;
        if (rest <= 0.0) continue;
        const int milliseconds =
            static_cast<int>(std::min<double>(std::ceil(rest * 1000.0), LoopSettings::kLongestRestMilliseconds));
        SDL_WaitEventTimeout(nullptr, milliseconds);
        longestFrame = due + LoopSettings::kLongestFrame;
    }
    if (rests) engine.setWakeHook({});
    return status;
}

}  // namespace engine::sdl
