#pragma once

namespace engine {

class Engine;

// How a resting loop (the desktop's, the page's, the test harness's) takes
// the engine's offer to let frames wait (Engine::framesPerWake): after a
// frame it sleeps through several frame periods, then runs the frames that
// fell due, one period each, all but the last unseen, and shows the last.
// The frames keep to their grid of periods, so the game counts as many
// frames at the same times as a loop that woke for each; only the pictures
// in between are never shown.

// Frame periods to sleep after the frame just run, counted from its start:
// the engine's frames per wake, cut short at the first frame on or after its
// next firm moment (Engine::secondsUntilFirm). 1: no batch, the next frame
// as usual.
int periodsToSleep(const Engine& engine, double period);

// Woken `elapsed` seconds after the batch's first frame began, having slept
// for `periods`: `unseen` frames fell due and are run at once without a
// picture; the next frame, the one shown, runs `shownAt` seconds after that
// start. Woken by an event (input above all), the frames whose time has
// passed are caught up on before the event is heard, and the frame that
// hears it runs at the next period, as it would have without a batch.
// Woken by the timeout, the frame shown is the batch's last. Never more than
// the batch: its last frame may be the one something firm is due in, which
// must be shown; a sleep that ran long is caught up on by the next batch.
struct CatchUp {
    int unseen = 0;
    double shownAt = 0.0;
};
CatchUp catchUp(double elapsed, double period, int periods, bool woken);

}  // namespace engine
