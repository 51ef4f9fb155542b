#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/key_value_store.h"
#include "game/game_type.h"

// The keys the game keeps in the key-value store across runs.
namespace quartet::keys {

// Integer: limit of the next round in whole seconds (60..300, or 31 for the
// thirty-second limit). Absent reads 0.
inline const std::string kTime = "Time";
// String: "Off" mutes; anything else (absent too) means sound on.
inline const std::string kSounds = "Sounds";
// Float: colour-mode unlock progress, 0..1.
inline const std::string kUnlockColors = "UnlockColors";
// String: "yes" once the colour mode is unlocked.
inline const std::string kIsUnlocked1 = "isUnlocked1";

inline constexpr int kLimits[] = {300, 240, 180, 120, 60, 31};
inline constexpr int kThirtySecondLimit = 31;
inline constexpr int kLongestLimit = 300;

// "Time" as the game uses it, read from the store at each call. A value the
// game never writes (below 0 or above the longest limit) reads as absent: 0.
std::int32_t readLimit(engine::KeyValueStore& store);

// The shortest best time a round can have: shown to the millisecond, a
// shorter one would be no time at all.
inline constexpr float kShortestBestTime = 0.0005f;

// True for a time a round of `limit` can take: more than nothing, at most
// the limit.
bool countsAsBestTime(float seconds, int limit);

// A best time under the limit `limit`, read from the store at each call. One
// no round can take (see countsAsBestTime; NaN and infinities too) reads as
// no record, 0. The stored value stays until a win replaces it.
float readBestTime(engine::KeyValueStore& store, const std::string& key, int limit);

// Stores `seconds` as the best time under `key` unless the store holds a
// better one for `limit` at that moment (another copy of the game may have
// written it); afterwards the key reads as the better of the two.
void lowerBestTime(engine::KeyValueStore& store, const std::string& key, int limit, float seconds);

// "5min", "4min", "3min", "2min", "1min" or "30s" for a stored limit; none
// for any other value.
std::optional<std::string> limitSuffix(int limit);

// Float key of the best time of a mode and limit ("3TimeRecord2min"), or none
// when the limit has no record.
std::optional<std::string> recordKey(GameType mode, int limit);

}  // namespace quartet::keys
