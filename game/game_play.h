#pragma once

#include <array>
#include <functional>
#include <set>
#include <string>

#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "engine/ui.h"
#include "game/game_type.h"
#include "game/group_records.h"

namespace quartet {

class AudioManager;
class PanelManager;
class Timer;

// The game scene's controller: the board, the round flags and what the
// player sees of the round's outcome and records. One per game scene, on the
// object named "GamePlay".
class GamePlay : public engine::Behaviour {
public:
    // The fields tools may read (see engine/field_sink.h).
    void inspect(engine::FieldSink& out) const override;
    std::array<Positions, 4> ABCD;           // cells by group and panel
    std::array<ABCDs, 4> abcds;              // shuffle places by group (Colors2 only)
    std::array<Balls, 4> ABCDBalls;          // slot record, written by the balls' overlaps
    std::array<TheBalls, 4> theBalls;        // spawned balls by group and cell
    std::array<InstantiateBalls, 4> InstBalls;  // the sixteen templates
    GameType gameType = GameType::Normal;
    engine::ComponentRef<PanelManager> panelManager;
    bool correct = false;   // group A meets its rule this frame
    bool correct1 = false;  // group B
    bool correct2 = false;  // group C
    bool correct3 = false;  // group D
    bool pause = false;     // held by the player's pause or a lost connection
    bool youWin = false;
    bool youLose = false;
    engine::ObjectRef youWinText;
    engine::ObjectRef youLoseText;
    engine::ComponentRef<engine::TextLabel> recordText;
    engine::ComponentRef<engine::TextLabel> newRecordText;
    engine::ComponentRef<engine::TextLabel> TimeMin;
    engine::ObjectRef timeMin;     // shown for the one-to-five-minute limits
    engine::ObjectRef proTimeMin;  // shown for the thirty-second limit
    engine::ComponentRef<Timer> timer;
    bool revard = true;
    std::array<engine::ObjectRef, 2> time30sec;    // shown for the thirty-second limit
    std::array<engine::ObjectRef, 2> timeNo30sec;  // shown for every other limit
    bool noInternet = false;  // set by the connectivity watch; hides the loss message
    engine::ComponentRef<AudioManager> audioManager;
    // A daily board played again (or of an earlier day): the round counts in
    // no record and no statistics. Set before the round starts.
    bool practice = false;
    bool youWinShowAd = false;   // this round's win was counted for ad pacing
    bool youLoseShowAd = false;  // this round's loss was counted for ad pacing
    // Reports one finished round (won or lost) to the advertising pacing
    // (ADS.AdsCounter); the scene wires it. Empty: nothing is reported.
    std::function<void()> ads;

    // Cell shuffle: the cell of group (letter 1) and panel (letter 2) takes a
    // random free shuffle place of its group.
    void Aa();
    void Ab();
    void Ac();
    void Ad();
    void Ba();
    void Bb();
    void Bc();
    void Bd();
    void Ca();
    void Cb();
    void Cc();
    void Cd();
    void Da();
    void Db();
    void Dc();
    void Dd();

    // Spawners: one ball from its own template onto a random free cell. The
    // names do not say the balls' colours (the templates do).
    void YellowBall1();
    void YellowBall2();
    void YellowBall3();
    void YellowBall4();
    void GreenBall1();
    void GreenBall2();
    void GreenBall3();
    void GreenBall4();
    void BlueBall1();
    void BlueBall2();
    void BlueBall3();
    void BlueBall4();
    void OrangeBall1();
    void OrangeBall2();
    void OrangeBall3();
    void OrangeBall4();

private:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    // Follows what input and the other behaviours change: nothing of its own falls due.
    double secondsUntilDue() const override { return engine::kNothingDue; }

    void shuffleCell(int group, int panel);
    void spawnBall(int templateList, int templateIndex);
    void applyRules();
    void decideOutcome();
    bool currentBallHeld() const;
    void recordStep();
    void recordDisplay();
    // The stored best time of `key` under `limit`, 0 for none.
    float bestTime(const std::string& key, int limit);

    std::set<std::string> reportedBestTimes_;
};

}  // namespace quartet
