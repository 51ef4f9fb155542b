#pragma once

#include <functional>
#include <optional>
#include <string>

#include "bot/round_player.h"
#include "engine/engine.h"
#include "game/game_type.h"

namespace quartet::bot {

struct RoundReport {
    int round = 0;  // 1, 2, ...
    GameType mode = GameType::Normal;
    int limit = 0;  // seconds, as stored under "Time"
    bool won = false;
    float seconds = 0.0f;  // running time of the round
    float record = 0.0f;   // best time of the mode and limit after the round (0: none)
    int moves = 0;
    int par = 0;             // fewest moves for the round's board (0: not known)
    bool parProven = false;  // otherwise `par` is the best plan found
};

// "round 2: Colors2, limit 3 min, won in 00:14 (14.2 s, 17 moves, par 17), record 00:12"
std::string describe(const RoundReport& report);

// Plays rounds from the menu as a player would, through the pointer only:
// pages the carousel to a mode (the four in turn; the colour mode only once
// the menu shows it unlocked), presses Play, lets the roulette choose the
// limit, plays the round, goes home, and so on. An advertising card that
// comes up is closed with its own control.
class Autoplay {
public:
    struct Settings {
        int rounds = 1;
        RoundPlayer::Settings player;
        // A scene step that takes longer than this (in frames) ends the session.
        int patience = 60 * 60;
    };

    Autoplay(engine::Engine& engine, Settings settings, std::function<void(const RoundReport&)> onRound);

    // Queues this frame's pointer events; call it before each frame.
    void beforeFrame();
    bool finished() const { return stage_ == Stage::Done; }
    // Why the session ended early, or empty.
    const std::string& failure() const { return failure_; }
    int roundsPlayed() const { return round_; }
    // The round being played, if any (for pictures of its moments).
    const RoundPlayer* player() const { return player_ ? &*player_ : nullptr; }
    bool inRound() const { return stage_ == Stage::Round; }

private:
    enum class Stage { Menu, WaitForRound, Round, AfterRound, WaitForMenu, Done };

    void fail(const std::string& why);
    bool closeAdCard();
    // Press now, release next frame.
    void tap(const std::string& objectName);
    bool objectActive(const std::string& name) const;
    void menuStep();
    void reportRound();

    engine::Engine& engine_;
    Settings settings_;
    std::function<void(const RoundReport&)> onRound_;
    Stage stage_ = Stage::Menu;
    std::string failure_;
    int round_ = 0;
    int modeCursor_ = 0;
    int skipped_ = 0;
    int frames_ = 0;   // frames spent in the current stage
    int pause_ = 0;    // frames to let pass before the next input
    bool releasePending_ = false;
    engine::Vec2 releaseAt_{};
    GameType mode_ = GameType::Normal;
    std::optional<RoundPlayer> player_;
};

}  // namespace quartet::bot
