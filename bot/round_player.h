#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "bot/board_reader.h"
#include "engine/engine.h"
#include "game/fewest_moves.h"
#include "game/move_planner.h"

namespace quartet::bot {

// Plays a round of a game scene as a player's finger would: it plans the
// moves from the board the game holds, then for each one presses the ball,
// slides the pointer from cell centre to cell centre along the route a few
// units a frame, and lets go once the ball stands on the last cell. Input
// goes in through the engine's pointer, where a mouse's or a finger's would.
// When the board is not what the plan expected, it plans again.
class RoundPlayer {
public:
    struct Settings {
        // World units the pointer travels in a frame: an unhurried finger.
        float pointerStep = 32.0f;
        // Plans made in a round before the player gives up.
        int maxPlans = 40;
        // Time the exact search may take to prove a plan shortest; past it
        // the player takes the best plan found.
        std::chrono::milliseconds searchTime{250};
    };

    RoundPlayer() = default;
    explicit RoundPlayer(Settings settings) : settings_(settings) {}

    // Queues this frame's pointer events; call it before each frame.
    void beforeFrame(engine::Engine& engine);

    // Won or lost, and the pointer is up.
    bool finished() const { return finished_; }
    // The planner found no way on (a board it cannot solve), or gave up.
    bool stuck() const { return stuck_; }
    int movesMade() const { return movesMade_; }
    int plansMade() const { return plansMade_; }
    // The fewest moves for the board as the round began (its par), once the
    // first plan is made: proven, or the best known.
    const std::optional<planner::Par>& firstPar() const { return firstPar_; }
    // The moves of the current plan still to be made.
    std::vector<planner::PlannedMove> remainingPlan() const;

private:
    enum class Phase { Plan, Press, Glide, Settle, Release, Check };

    void plan(const engine::Scene& scene);
    void startMove(engine::Engine& engine);
    void drop(engine::Engine& engine);  // lets go wherever the pointer is, then plans again
    engine::Vec2 screenOf(const engine::Engine& engine, engine::Vec3 world) const;

    Settings settings_;
    Phase phase_ = Phase::Plan;
    bool finished_ = false;
    bool stuck_ = false;
    bool pointerDown_ = false;
    int movesMade_ = 0;
    int plansMade_ = 0;
    std::optional<SceneBoard> board_;
    std::optional<planner::Par> firstPar_;
    std::vector<planner::PlannedMove> plan_;
    std::size_t next_ = 0;
    std::vector<engine::Vec3> waypoints_;
    std::size_t waypoint_ = 0;
    engine::Vec3 pointer_{};
    int waited_ = 0;
};

}  // namespace quartet::bot
