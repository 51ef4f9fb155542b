#pragma once

#include <array>
#include <string_view>

// Every limit a round can have, one row each: the seconds stored under
// "Time", the suffix of its best-time keys and the captions the player sees.
// The keys, the records, the roulette and the clock's caption all read it.
namespace quartet {

struct TimeLimit {
    int seconds;
    std::string_view keySuffix;   // "2min" in "3TimeRecord2min"
    std::string_view clock;       // the roulette's caption, "02:00"
    std::string_view hudCaption;  // the game scene's caption, "Time 2 min"; empty: the thirty-second badge instead
    bool drawn;                   // the roulette draws it; the others come by their own way in
};

// The roulette's draws first, in the order a draw 1..5 picks them.
inline constexpr auto kTimeLimits = std::to_array<TimeLimit>({
    {60, "1min", "01:00", "Time 1 min", true},
    {120, "2min", "02:00", "Time 2 min", true},
    {180, "3min", "03:00", "Time 3 min", true},
    {240, "4min", "04:00", "Time 4 min", true},
    {300, "5min", "05:00", "Time 5 min", true},
    // A rewarded video's round; stored as 31.
    {31, "30s", "00:30", "", false},
});

inline constexpr int kThirtySecondLimit = 31;
inline constexpr int kLongestLimit = 300;

// How many limits the roulette draws from (they lead the table).
consteval int countDrawnLimits() {
    int n = 0;
    for (const TimeLimit& limit : kTimeLimits) n += limit.drawn ? 1 : 0;
    return n;
}
inline constexpr int kDrawnLimits = countDrawnLimits();

consteval bool limitsAreSound() {
    int longest = 0;
    bool thirty = false;
    for (int i = 0; i < static_cast<int>(kTimeLimits.size()); ++i) {
        const TimeLimit& limit = kTimeLimits[i];
        if (limit.drawn != (i < kDrawnLimits)) return false;
        if (limit.seconds > longest) longest = limit.seconds;
        thirty = thirty || (limit.seconds == kThirtySecondLimit && !limit.drawn);
    }
    return longest == kLongestLimit && thirty;
}
static_assert(limitsAreSound(), "the drawn limits lead the table, the longest is kLongestLimit, 31 is not drawn");

// The row of a stored limit, or none for a value that is no limit.
constexpr const TimeLimit* findLimit(int seconds) {
    for (const TimeLimit& limit : kTimeLimits)
        if (limit.seconds == seconds) return &limit;
    return nullptr;
}

}  // namespace quartet
