#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "game/move_planner.h"

// The fewest moves that solve a board, proven: an exact best-first search
// over boards whose balls of one class are interchangeable, guided by an
// estimate that never overestimates. It runs in steps with a deadline, so it
// can be spread over frames or run whole on a worker thread.
namespace quartet::planner {

// What is known of the fewest moves for a board.
struct Par {
    enum class Kind {
        Searching,  // nothing yet
        Proven,     // `moves` is the minimum and `plan` reaches it
        BestKnown,  // the search stopped short: `moves` is the best plan found
        NoPlan,     // no plan exists, or none was found
    };
    Kind kind = Kind::Searching;
    int moves = 0;
    std::vector<PlannedMove> plan;
};

struct SearchLimits {
    // Boards the search may keep in memory before it gives up proving (about
    // 50 bytes each at the peak, as measured).
    std::size_t maxStates = 8'000'000;
};

class FewestMovesSearch {
public:
    explicit FewestMovesSearch(const Board& board, SearchLimits limits = {});
    ~FewestMovesSearch();
    FewestMovesSearch(const FewestMovesSearch&) = delete;
    FewestMovesSearch& operator=(const FewestMovesSearch&) = delete;

    // Searches until the deadline passes or the search ends; true once it
    // has ended (the result is then final).
    bool step(std::chrono::steady_clock::time_point deadline);
    // The same, by a count of boards expanded instead of a clock.
    bool stepExpansions(std::size_t expansions);
    // Ends the search now: an unproven board gets its best known plan.
    void stop();
    // The same, but by `deadline`: when the search has not yet found a
    // quick plan, it gets only until then, and without one the result is
    // NoPlan and towardsNearest() the moves towards the board nearest
    // solved it has seen.
    void stopBy(std::chrono::steady_clock::time_point deadline);
    // The result's plan when it has one; else, once stopped by a deadline,
    // the moves towards the board nearest solved (they need not solve it).
    const std::vector<PlannedMove>& towardsNearest() const;

    bool finished() const;
    // Final once finished(); Searching before.
    const Par& result() const;
    // Never more than the minimum; equal to it once proven.
    int lowerBound() const;
    std::size_t expanded() const;
    // Boards the exact search holds (what SearchLimits::maxStates caps).
    std::size_t kept() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The whole search at once, stopped at the deadline (if any) or the limits.
Par fewestMoves(const Board& board, SearchLimits limits = {},
                std::optional<std::chrono::steady_clock::duration> timeLimit = std::nullopt);

// The search's estimate for the board as it stands: never more than its
// fewest moves (0 when solved, and for a board the search cannot pack).
int fewestMovesEstimate(const Board& board);

// The board's balls as classes per cell (0: free), the same for every board
// that differs only in which of two interchangeable balls stands where.
std::vector<int> boardClasses(const Board& board);

// The next move from the board as it stands, fit for one frame: the first
// move of an optimal plan when the exact search proves one within `budget`,
// otherwise of the best plan a greedier search finds. That search, when it
// has not found a plan by then, gets as much time again; past that the move
// is the first towards the board nearest solved that it has seen. So the
// query ends within twice the budget and a slice of the search.
struct QuickMove {
    PlannedMove move;
    int movesLeft = 0;     // the plan's length, this move included; 0 when it only heads for the nearest board
    bool optimal = false;  // the plan is proven shortest
    std::vector<PlannedMove> plan;  // the whole plan the move starts
};
std::optional<QuickMove> quickNextMove(const Board& board,
                                       std::chrono::steady_clock::duration budget = std::chrono::milliseconds(6));

// Follows an optimal plan of a round: as long as the board is one the plan
// passes through, the next move is the plan's, at no cost; off the plan it
// asks quickNextMove and follows the plan that gives. On a plan not proven
// shortest it asks quickNextMove each time and moves to a proven one when
// found, else keeps to the plan it has.
class PlanGuide {
public:
    // The plan to follow from `start` (an optimal one, when proven).
    void follow(const Board& start, const std::vector<PlannedMove>& plan, bool optimal);
    // The next move for `now`; nothing when it is solved or no way is found.
    // Off the plan, the search from `now` gets `budget`.
    std::optional<QuickMove> next(const Board& now,
                                  std::chrono::steady_clock::duration budget = std::chrono::milliseconds(6));

private:
    std::vector<std::vector<int>> states_;  // boardClasses before each move of plan_, then after the last
    std::vector<PlannedMove> plan_;
    bool optimal_ = false;
    bool whole_ = true;  // plan_ solves the board (else it only heads for the nearest board found)
    int shortAnswers_ = 0;  // searches in a row that ended without a plan
};

}  // namespace quartet::planner
