#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/ui.h"
#include "game/fewest_moves.h"

namespace quartet {

class GamePlay;
class ParJob;
class Timer;

// One move of the round: a ball left on another cell than the one it was
// picked up from.
struct RoundMove {
    engine::ObjectRef ball;
    engine::ObjectRef from;
    engine::ObjectRef to;
};

// A hint as shown: the ball to take and the cells of its route, its own cell first.
struct HintShown {
    engine::ObjectRef ball;
    std::vector<engine::ObjectRef> route;
};

// The player's tools for a round, on top of its rules: the move count, undo,
// restart, play again and the hint. It only watches the board and moves a
// ball the way a drag does (its position, with the slot record following
// through the overlaps), so the drag, the slot record, the clock and the
// outcome keep their own rules. Its frame step must run after GamePlay's
// (create it later), so an undo asked for in a frame never takes back a move
// that the outcome has just found winning.
class RoundTools : public engine::Behaviour {
public:
    static constexpr float kHintCost = 5.0f;         // seconds of running time a hint takes
    static constexpr float kHintShownFor = 2.0f;     // seconds a hint stays on the board
    // What a next move may cost the frame when the board is off the par's plan.
    static constexpr std::chrono::milliseconds kNextMoveBudget{3};

    ~RoundTools() override;

    // How long the search for the board's par may run (off the frame)
    // before it settles for the best plan it found.
    std::chrono::milliseconds parSearchLimit = std::chrono::seconds(10);
    // The boards it may hold in memory before it settles the same way (the
    // build sets it: less on the web).
    std::size_t parStateCap = planner::SearchLimits{}.maxStates;

    engine::ComponentRef<GamePlay> gamePlay;
    engine::ComponentRef<Timer> timer;
    // What the player sees; each may be empty.
    engine::ComponentRef<engine::TextLabel> movesText;   // "Moves N" beside the clock
    engine::ComponentRef<engine::TextLabel> hintsText;   // "Hints N"
    engine::ComponentRef<engine::TextLabel> resultText;  // the moves line of the win message
    engine::ComponentRef<engine::TextLabel> lostResultText;  // the same line on the loss message
    engine::ComponentRef<engine::Button> undoButton;
    engine::ComponentRef<engine::Button> hintButton;
    // The clock's pause: switched off once the round is won or lost, where
    // pressing it would do nothing.
    engine::ComponentRef<engine::Button> pauseButton;
    engine::ObjectRef hintBallMark;                 // ring over the hinted ball
    std::vector<engine::ObjectRef> hintRouteMarks;  // numbered dots on the route's cells
    // The thirty-second limit's way to play again: the rewarded entry, bound
    // by the scene.
    std::function<void()> rewardedPlayAgain;
    // Run at creation when the stored limit is the thirty-second one: the
    // scene makes Play again follow the rewarded video's readiness there,
    // by the menu's rules.
    std::function<void()> offerRewardedEntry;

    // The fields tools may read (see engine/field_sink.h).
    void inspect(engine::FieldSink& out) const override;
    int moves() const { return static_cast<int>(history_.size()); }
    int hints() const { return hints_; }
    // The fewest moves that solve this board from its start, 0 until proven.
    int par() const { return par_; }
    // The best plan's length when the par search stopped short of a proof, else 0.
    int bestKnown() const { return bestKnown_; }
    // True once the par search has ended (proven, best known or no plan).
    bool parSettled() const { return parSettled_; }
    const std::vector<RoundMove>& history() const { return history_; }
    const std::optional<HintShown>& hintShown() const { return hint_; }

    // Why an undo or a hint would be refused now; empty when it would be taken.
    std::string undoRefusal() const;
    std::string hintRefusal() const;

    // Takes the last move back in this behaviour's next frame step (refused
    // then if the round has moved on); the ball glides back to its cell.
    void Undo();
    // The next move for `now`, the one the hint shows and the automation's
    // next move: the par's plan while the board is on it, otherwise a search
    // that fits a frame. Nothing when solved or no way is found.
    std::optional<planner::QuickMove> nextMove(const planner::Board& now);
    // Shows the next move and takes kHintCost off the clock;
    // nothing, with the reason in `why`, when refused.
    std::optional<HintShown> Hint(std::string& why);
    void HintButton();
    // The same board again from its start, with a full clock.
    void Restart();
    // A new board of the same mode at the same stored limit; the
    // thirty-second limit goes through the rewarded entry.
    void PlayAgain();

    void onCreate() override;
    void onFrame() override;
    // Due for a wanted undo, and when a hint shown runs out; the rest follows input.
    double secondsUntilDue() const override;

private:
    engine::GameObject* cellUnder(const engine::GameObject& ball) const;
    bool anyBallInHand() const;
    void noteMoves();
    void takeBack();
    void hideHint();
    void showHint();
    void updateLooks();
    void startParSearch();
    void settlePar();

    std::vector<engine::GameObject*> cells_;   // every place a ball can rest
    std::vector<engine::ObjectRef> balls_;
    std::vector<engine::ObjectRef> restingOn_;  // per ball: the cell it was last left on
    std::vector<RoundMove> history_;
    bool undoWanted_ = false;
    int hints_ = 0;
    int par_ = 0;
    int bestKnown_ = 0;
    bool parStarted_ = false;
    bool parSettled_ = false;
    std::shared_ptr<ParJob> parJob_;
    planner::Board dealt_;
    planner::PlanGuide guide_;
    std::optional<HintShown> hint_;
    double hintUntil_ = 0.0;
    bool pointerWasHeld_ = false;
};

}  // namespace quartet
