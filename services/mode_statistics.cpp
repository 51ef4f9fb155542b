/*
 * Keeps and derives the figures of one mode's rounds. countRound takes a copy, adds one finished
 * round and returns it; makeConsistent repairs figures in place; summaryOf folds several modes
 * into one set, to which the same rate and average functions apply. None of them holds state
 * between calls. A fastestWin of 0 means no win throughout, so each minimum has to step around it.
 */
#include "services/mode_statistics.h"

#include <algorithm>
#include <cmath>

namespace quartet {
namespace {

// A round lasts at most five minutes (and a few hints), so a lifetime of
// play stays far below these; anything above was not written by the game.
constexpr std::int32_t kMaxCount = 10'000'000;
constexpr float kMaxSeconds = 1.0e9f;

bool clampCount(std::int32_t& value, std::int32_t high = kMaxCount) {
    const std::int32_t clamped = std::clamp(value, 0, high);
    const bool changed = clamped != value;
    value = clamped;
    return changed;
}

bool clampSeconds(float& value) {
    const float clamped = std::isfinite(value) ? std::clamp(value, 0.0f, kMaxSeconds) : 0.0f;
    // Written as a negated equality so that NaN, which equals nothing, counts as changed.
    const bool changed = !(clamped == value);
    value = clamped;
    return changed;
}

}  // namespace

ModeStatistics countRound(ModeStatistics f, RoundEnd end, float seconds, int moves, int hints) {
    // A time that is not finite, or is negative, adds nothing, so one bad reading cannot spoil the
    // running totals.
    seconds = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    f.played = std::min(f.played + 1, kMaxCount);
    f.hints = std::min(f.hints + std::max(hints, 0), kMaxCount);
    f.secondsPlayed = std::min(f.secondsPlayed + seconds, kMaxSeconds);
    switch (end) {
        case RoundEnd::Won:
            f.won = std::min(f.won + 1, kMaxCount);
            f.streak = std::min(f.streak + 1, kMaxCount);
            // Must follow the raised streak: with streak 3 and bestStreak 3, a win makes both 4.
            f.bestStreak = std::max(f.bestStreak, f.streak);
            f.winSeconds = std::min(f.winSeconds + seconds, kMaxSeconds);
            // A plain minimum would keep the initial 0 for good, so the first win's time is taken
            // as it is.
            f.fastestWin = f.fastestWin > 0.0f ? std::min(f.fastestWin, seconds) : seconds;
            f.winMoves = std::min(f.winMoves + std::max(moves, 0), kMaxCount);
            break;
        case RoundEnd::Lost:
            f.lost = std::min(f.lost + 1, kMaxCount);
            f.streak = 0;
            break;
        case RoundEnd::Left:
            // Only the streak ends here; played was already raised above, and neither won nor lost
            // changes.
            f.streak = 0;
            break;
    }
    return f;
}

bool makeConsistent(ModeStatistics& f) {
    bool changed = false;
    changed |= clampCount(f.played);
    // The order matters, as each bound uses a figure already corrected. Played 5, won 9, lost 3,
    // bestStreak 7 and streak 6 become won 5, lost 0, bestStreak 5 and streak 5. Since won is at
    // most played by then, the bound for lost is never negative, which std::clamp needs.
    changed |= clampCount(f.won, f.played);
    changed |= clampCount(f.lost, f.played - f.won);
    changed |= clampCount(f.bestStreak, f.won);
    changed |= clampCount(f.streak, f.bestStreak);
    changed |= clampCount(f.winMoves);
    changed |= clampCount(f.hints);
    changed |= clampSeconds(f.winSeconds);
    changed |= clampSeconds(f.fastestWin);
    changed |= clampSeconds(f.secondsPlayed);
    // Without a win there can be no winning time or moves, so leftovers are cleared.
    if (f.won == 0 && (f.fastestWin != 0.0f || f.winSeconds != 0.0f || f.winMoves != 0)) {
        f.fastestWin = f.winSeconds = 0.0f;
        f.winMoves = 0;
        changed = true;
    }
    return changed;
}

float winRate(const ModeStatistics& f) { return f.played > 0 ? static_cast<float>(f.won) / f.played : 0.0f; }
float averageWinSeconds(const ModeStatistics& f) { return f.won > 0 ? f.winSeconds / f.won : 0.0f; }
float averageWinMoves(const ModeStatistics& f) { return f.won > 0 ? static_cast<float>(f.winMoves) / f.won : 0.0f; }

ModeStatistics summaryOf(const ModeStatistics* modes, int count) {
    ModeStatistics all;
    for (int i = 0; i < count; ++i) {
        const ModeStatistics& m = modes[i];
        all.played += m.played;
        all.won += m.won;
        all.lost += m.lost;
        all.streak = std::max(all.streak, m.streak);
        all.bestStreak = std::max(all.bestStreak, m.bestStreak);
        all.winSeconds += m.winSeconds;
        // Modes without a win are skipped: fastest wins of 0, 42 and 35 give 35, not 0.
        if (m.fastestWin > 0.0f) all.fastestWin = all.fastestWin > 0.0f ? std::min(all.fastestWin, m.fastestWin) : m.fastestWin;
        all.winMoves += m.winMoves;
        all.hints += m.hints;
        all.secondsPlayed += m.secondsPlayed;
    }
    return all;
}

}  // namespace quartet
