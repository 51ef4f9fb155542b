#pragma once

#include <array>
#include <vector>

#include "engine/math.h"
#include "game/game_modes.h"
#include "game/move_planner.h"

// What "How to play" shows of the game, worked out by the game's own code:
// a small corner of a board with the planner's moves on it, played out in
// time, and a group of each mode filled as its rule asks.
namespace quartet::demo {

// One group (the 2 x 2 block top left) and the strip of the cross around
// it, a 3 x 3 grid: the group holds an orange ball among three blue ones,
// the fourth blue waits in the far corner and a cream ball stands in its way.
planner::Board smallBoard();

// A group of `mode` on cells of the given colours (slot order), filled as
// its rule asks; where any one colour will do, blue.
GroupView solvedGroup(GameType mode, const std::array<Colors, 4>& cellColours);

struct Timing {
    float before = 0.6f;   // the board shown as it starts
    float pickUp = 0.35f;  // a ball lifted before it sets off
    float perCell = 0.3f;  // from one cell to the next
    float setDown = 0.4f;  // resting on its new cell before the next move
    float rest = 1.6f;     // the solved board shown before it all starts again
};

// The moves of a plan played out on the board, one after another, looping.
class DragScript {
public:
    DragScript() = default;
    DragScript(planner::Board board, std::vector<planner::PlannedMove> moves, Timing timing = {});
    // The planner's own plan for `board`; no moves when it finds none.
    static DragScript planned(const planner::Board& board, Timing timing = {});

    const planner::Board& board() const { return board_; }
    const std::vector<planner::PlannedMove>& moves() const { return moves_; }
    double loopSeconds() const;

    struct Pose {
        // Per ball: where it is drawn, as a grid column and row (between two
        // cells of its route while it glides).
        std::vector<engine::Vec2> balls;
        int held = -1;  // the ball picked up, or -1
        int move = -1;  // the move being made, from pick-up to set-down, or -1
        bool solved = false;  // every move made: the rest before it starts again
    };
    // The picture `seconds` into the loop (later times wrap round).
    Pose at(double seconds) const;
    // Seconds from `seconds` until the picture changes by itself: 0 while a
    // ball glides, else the time to the next pick-up, set-down, end of a
    // move or restart.
    double untilChange(double seconds) const;

    // Where each ball stands before the first move, and after the last.
    std::vector<engine::Vec2> startPlaces() const;
    std::vector<engine::Vec2> endPlaces() const;

private:
    struct Beat {
        double start = 0.0;
        double glideFrom = 0.0;
        double glideTo = 0.0;
        double end = 0.0;
    };
    engine::Vec2 placeOf(int cell) const;
    std::vector<engine::Vec2> placesAfter(std::size_t moves) const;

    planner::Board board_;
    std::vector<planner::PlannedMove> moves_;
    Timing timing_;
    std::vector<Beat> beats_;  // one per move
};

}  // namespace quartet::demo
