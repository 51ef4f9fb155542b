/*
 * Runs the countdown as a deadline: timeStamp is the value timespend must reach, and the time left
 * is their difference. A frame with usingTimer set redraws the clock, then adds its own time, so
 * clearing the flag freezes the countdown without losing its place. Two pairs of calls pause the
 * round, StopTimer with ContinueTimer for the player and STimer with CTimer for the connection;
 * only the first pair changes timer.
 */
#include "game/timer.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/game_play.h"
#include "game/time_util.h"
#include "game/visibility.h"
#include "services/audio_manager.h"
#include "services/stored_keys.h"

namespace quartet {

Timer::Shared& Timer::shared(engine::Engine& engine) { return engine.global<Shared>(); }
float Timer::timeStamp() const { return shared(engine()).timeStamp; }
float Timer::timeLeft() const { return shared(engine()).timeLeft; }

void Timer::onCreate() { SetTimer(static_cast<float>(keys::readLimit(engine().store()))); }

void Timer::onFrame() {
    if (!usingTimer) return;
    SetUIText();
    // Counted after the text step, also in the frame that ran the time-out.
    timespend += deltaTime();
}

void Timer::onAway(bool away) {
    if (away && timer && pausable()) StopTimer();
}

namespace {

// A little past the moment itself, so the frame then surely sees it passed.
constexpr double kPastTheMoment = 0.001;

// The whole second the clock shows for a remaining time; -1 once it has run out.
float shownSecond(float left) { return left < 0.0f ? -1.0f : std::trunc(left); }

}  // namespace

double Timer::secondsUntilDue() const {
    if (!usingTimer) return engine::kNothingDue;
    const Shared& clock = shared(engine());
    const float left = clock.timeStamp - timespend;
    // With 42.3 s left and 42.9 at the last text step, both show 42 and the wait is 0.301 s; by
    // then 41.999 is left, the seconds differ and the frame is due at once.
    if (left < 0.0f || shownSecond(left) != shownSecond(clock.timeLeft)) return 0.0;
    return static_cast<double>(left - std::trunc(left)) + kPastTheMoment;
}

void Timer::SetTimer(float time) {
    // A running clock keeps its deadline. Counting from timespend gives the full time even to a
    // clock that has run before.
    if (usingTimer) return;
    shared(engine()).timeStamp = timespend + time;
    usingTimer = true;
}

void Timer::SetUIText() {
    Shared& clock = shared(engine());
    clock.timeLeft = clock.timeStamp - timespend;
    const float left = clock.timeLeft;
    if (left < 0.0f) {
        FinishAction();
        return;
    }
    // 95.4 s splits into 1 minute and 35 seconds, shown as 01:35. Fractions are cut, so the last
    // second reads 00:00.
    const float minutes = std::trunc(left / 60.0f);
    const float seconds = std::trunc(left - 60.0f * minutes);
    const int m = static_cast<int>(minutes);
    const int s = static_cast<int>(seconds);
    timeText->text = TimeUtil::MinutesSeconds(m, s);

    if (m == 0 && s <= 9) {
        // A second can span many frames, so its flag lets the beep sound just once; it is set even
        // without an audio manager.
        bool& played = beepFlag(s);
        if (!played) {
            if (gamePlay->audioManager) gamePlay->audioManager->PlayTimeSound();
            played = true;
        }
    }
}

bool& Timer::beepFlag(int second) {
    switch (second) {
        case 9: return isPlayed1;
        case 8: return isPlayed2;
        case 7: return isPlayed3;
        case 6: return isPlayed4;
        case 5: return isPlayed5;
        case 4: return isPlayed6;
        case 3: return isPlayed7;
        case 2: return isPlayed8;
        case 1: return isPlayed9;
        default: return isPlayed10;
    }
}

// Clearing usingTimer makes onFrame return early, so the next frame does not run the time-out
// again.
void Timer::FinishAction() {
    gamePlay->youLose = true;
    setShown(timeText, false);
    setShown(timesUpText, true);
    usingTimer = false;
}

void Timer::showBalls(bool shown) {
    for (const TheBalls& group : gamePlay->theBalls)
        for (const engine::ObjectRef& ball : group.balls) setShown(ball, shown);
}

bool Timer::pausable() const { return !gamePlay->youWin && !gamePlay->youLose; }

void Timer::StopTimer() {
    if (!pausable()) return;
    timer = false;
    showBalls(false);
    gamePlay->pause = true;
    usingTimer = false;
    setShown(timeText, false);
    setShown(PausedText, true);
}

void Timer::ContinueTimer() {
    timer = true;
    showBalls(true);
    gamePlay->pause = false;
    usingTimer = true;
    setShown(timeText, true);
    setShown(PausedText, false);
}

// Leaves timer alone, so CTimer can tell whether the player's own pause was holding as well.
void Timer::STimer() {
    GamePlay& round = *gamePlay;
    showBalls(false);
    round.pause = true;
    usingTimer = false;
    setShown(timeText, false);
    if (round.youWin) setShown(round.youWinText, false);
    if (round.youLose) setShown(round.youLoseText, false);
}

void Timer::CTimer() {
    GamePlay& round = *gamePlay;
    if (!timer) {
        // The player's own pause outlasts the connection's.
        setShown(PausedText, true);
        // The balls stay hidden and the clock stopped until ContinueTimer.
        return;
    }
    showBalls(true);
    if (!round.youWin) {
        round.pause = false;
        usingTimer = true;
        setShown(timeText, true);
    }
    if (round.youWin) setShown(round.youWinText, true);
    if (round.youLose) setShown(round.youLoseText, true);
}

// Each part is cut from what the larger ones leave, the last in hundredths: 3725.5 s gives 1, 2, 5
// and 50.
void Timer::GetTimeValues(float time, float& hours, float& minutes, float& seconds, float& miniseconds) {
    const float h = std::trunc(time / 3600.0f);
    const float m = std::trunc((time - 3600.0f * h) / 60.0f);
    const float s = std::trunc(time - 3600.0f * h - 60.0f * m);
    hours = h;
    minutes = m;
    seconds = s;
    miniseconds = std::trunc((time - 3600.0f * h - 60.0f * m - s) * 100.0f);
}

}  // namespace quartet
