#pragma once

#include <string_view>

#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "services/mode_statistics.h"

namespace quartet {

class GamePlay;
class RoundTools;
class Timer;

// Counts the round in its mode's statistics. At the round's start it is
// stored as played and left unfinished (so Home, Restart, closing the game or
// even a crash count it as not won and end the streak); the frame the round
// is won or lost, that entry is replaced by the finished round, in one
// write of all the mode's figures. An unfinished round's time and hints are
// added to that entry when the player looks away (a page closed is hidden
// first) and when its scene ends.
class RoundStatistics : public engine::Behaviour {
public:
    engine::ComponentRef<GamePlay> gamePlay;
    engine::ComponentRef<Timer> timer;
    engine::ComponentRef<RoundTools> tools;  // moves and hints; may be empty

    void onStart() override;
    void onFrame() override;
    void onAway(bool away) override;
    void onSceneEnd() override;
    // Waits for the round's end, which comes in a frame of its own.
    double secondsUntilDue() const override;

private:
    std::string_view modePrefix() const;
    void storeUnfinished();
    ModeStatistics before_;  // the figures as they stood before this round
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace quartet
