#pragma once

#include <optional>

#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "engine/random.h"
#include "engine/ui.h"
#include "game/calendar_date.h"
#include "game/daily_record.h"
#include "game/game_type.h"

namespace engine {
class Engine;
}

namespace quartet {

class GamePlay;
class RoundTools;
class Timer;

// The daily board the menu asked for: kept across scene loads, so Restart and
// Play again deal the same day's board, until another round starts from the menu.
struct DailyChoice {
    GameType mode = GameType::Normal;
    CalendarDate date;
};

void chooseDaily(engine::Engine& engine, GameType mode, const CalendarDate& date);
void leaveDaily(engine::Engine& engine);
std::optional<DailyChoice> chosenDaily(engine::Engine& engine);

// Today as the player's clock shows it; none when the clock shows a date the
// daily boards do not cover (before 1970, after 9999).
std::optional<CalendarDate> clockDate(engine::Engine& engine);

// Deals the day's board: seeds the engine's draws from the date and the mode
// before the cell shuffle and the spawns. Create it right after RoundReplay,
// before GamePlay; DailyRound puts the player's own draws back once the board
// is dealt, so the menu's roulette stays as random as ever.
class DailyDeal : public engine::Behaviour {
public:
    GameType mode = GameType::Normal;

    void onCreate() override;
};

// A daily round's bookkeeping: whether it is the day's result or practice,
// the order the groups were finished in, and the result's one write.
class DailyRound : public engine::Behaviour {
public:
    engine::ComponentRef<GamePlay> gamePlay;
    engine::ComponentRef<Timer> timer;
    engine::ComponentRef<RoundTools> tools;  // moves and par; may be empty
    // What the player sees; each may be empty. Shown only in a daily round.
    engine::ComponentRef<engine::TextLabel> banner;      // "Daily 2026-12-25", or "... · practice"
    engine::ComponentRef<engine::TextLabel> resultNote;  // on the result: kept, or practice

    // The fields tools may read (see engine/field_sink.h).
    void inspect(engine::FieldSink& out) const override;
    bool isDaily() const { return daily_; }
    // Played again, or on a day before the last one stored: nothing is stored.
    bool isPractice() const { return practice_; }
    const std::vector<int>& groupOrder() const { return order_; }

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    // Due only for a finish not yet written or a par to add to the kept
    // result: the rest follows the round's flags, which input changes.
    double secondsUntilDue() const override;

private:
    void noteGroups();
    void finish();
    void storeLatePar();

    bool daily_ = false;
    bool practice_ = false;
    bool finished_ = false;
    bool stored_ = false;  // this round's finish is the day's result
    DailyChoice choice_;
    std::vector<int> order_;
    bool wasCorrect_[4] = {};
};

}  // namespace quartet
