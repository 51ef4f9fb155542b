#pragma once

#include <cstdint>

namespace quartet {

// How a round left the board: won, lost when the time ran out, or left
// unfinished (Home, Restart, closing the game), which counts as played and
// not won.
enum class RoundEnd { Won, Lost, Left };

// What the game keeps of how a player plays one mode.
struct ModeStatistics {
    std::int32_t played = 0;
    std::int32_t won = 0;
    std::int32_t lost = 0;  // time-outs only; rounds left unfinished are neither
    std::int32_t streak = 0;
    std::int32_t bestStreak = 0;
    float winSeconds = 0.0f;    // all winning times added up
    float fastestWin = 0.0f;    // 0: no win yet
    std::int32_t winMoves = 0;  // all winning rounds' moves added up
    std::int32_t hints = 0;
    float secondsPlayed = 0.0f;

    bool operator==(const ModeStatistics&) const = default;
};

// The figures after one more round.
ModeStatistics countRound(ModeStatistics figures, RoundEnd end, float seconds, int moves, int hints);

// Figures read from outside (a damaged or edited store) made into ones a
// series of rounds could have produced: nothing negative or not a number,
// no more wins than rounds, no streak longer than the wins. True when
// anything had to change.
bool makeConsistent(ModeStatistics& figures);

// Derived figures; 0 where there is nothing to divide.
float winRate(const ModeStatistics& figures);  // 0..1
float averageWinSeconds(const ModeStatistics& figures);
float averageWinMoves(const ModeStatistics& figures);

// All modes added up: streaks are the longest of any mode, the fastest win
// the fastest of any.
ModeStatistics summaryOf(const ModeStatistics* modes, int count);

}  // namespace quartet
