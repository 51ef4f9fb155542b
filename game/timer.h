#pragma once

#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "engine/ui.h"

namespace quartet {

class GamePlay;

// The countdown of a round and its pauses (the player's and the lost
// connection's).
class Timer : public engine::Behaviour {
public:
    // The fields tools may read (see engine/field_sink.h).
    void inspect(engine::FieldSink& out) const override;
    // The values that are one per process rather than one per timer.
    struct Shared {
        float timeStamp = 0.0f;  // value of timespend at which the time runs out
        float timeLeft = 0.0f;   // remaining seconds as of the last text step
    };

    engine::ComponentRef<GamePlay> gamePlay;
    engine::ObjectRef timesUpText;
    engine::ObjectRef PausedText;
    engine::ObjectRef wellDoneText;
    engine::ObjectRef TimeText;  // the clock as the round outcome shows and hides it
    engine::ComponentRef<engine::TextLabel> timeText;  // the clock label
    bool usingTimer = false;  // the clock runs
    float timespend = 0.0f;   // seconds the clock has run this round
    bool timer = true;        // false while the player's pause holds
    // Warning beeps already played: isPlayed1 for second 9 down to isPlayed10 for second 0.
    bool isPlayed1 = false;
    bool isPlayed2 = false;
    bool isPlayed3 = false;
    bool isPlayed4 = false;
    bool isPlayed5 = false;
    bool isPlayed6 = false;
    bool isPlayed7 = false;
    bool isPlayed8 = false;
    bool isPlayed9 = false;
    bool isPlayed10 = false;

    // The process-wide clock values of an engine.
    static Shared& shared(engine::Engine& engine);
    float timeStamp() const;
    float timeLeft() const;

    void onCreate() override;
    void onFrame() override;
    // Away, the round pauses as by the pause button, so the board cannot be
    // studied with the clock held; back, the player continues from the panel.
    void onAway(bool away) override;
    // While the clock runs: due at the moment the remaining time falls below
    // its whole second (the text step of the frame after shows it), at once
    // when that moment has passed and the text does not show it yet.
    double secondsUntilDue() const override;

    void SetTimer(float time);
    void SetUIText();
    void FinishAction();
    // A won or lost round keeps its result on screen: StopTimer does nothing
    // then (pausing would hide the result, and continuing would take a new
    // record's announcement away).
    bool pausable() const;
    void StopTimer();
    void ContinueTimer();
    void STimer();
    void CTimer();
    void GetTimeValues(float time, float& hours, float& minutes, float& seconds, float& miniseconds);

private:
    void showBalls(bool shown);
    bool& beepFlag(int second);
};

}  // namespace quartet
