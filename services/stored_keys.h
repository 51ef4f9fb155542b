#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/key_value_store.h"
#include "services/time_limits.h"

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
// String: "On" asks for the game without movement (no pulse, no burst, no
// hops); anything else, absent too, means motion as usual.
inline const std::string kReducedMotion = "ReducedMotion";
inline const std::string kReducedMotionOn = "On";

// The stored reduced-motion setting, read at each call, and its write.
bool readReducedMotion(engine::KeyValueStore& store);
void writeReducedMotion(engine::KeyValueStore& store, bool reduced);

using quartet::kLongestLimit;
using quartet::kThirtySecondLimit;
// The limit a round started without the menu plays when none is stored.
inline constexpr int kDirectStartLimit = 120;

// "Time" as the game uses it, read from the store at each call. A value the
// game never writes (below 0 or above the longest limit) reads as absent: 0.
std::int32_t readLimit(engine::KeyValueStore& store);

// A round started without the menu (straight from the command line) has no
// roulette to draw its limit. When "Time" holds no limit the game can play
// (absent, or a value it never writes), this stores the two minutes the
// round's caption shows for it, so the clock and the caption agree; a
// playable limit stays. Returns the limit the round will play.
std::int32_t keepPlayableLimit(engine::KeyValueStore& store);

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

// Float key of the best time of a limit for the mode whose keys start with
// `modePrefix` ("3" makes "3TimeRecord2min"), or none when the limit has no
// record. The prefixes are the modes' (quartet::recordKey, game/game_modes.h).
std::optional<std::string> recordKey(std::string_view modePrefix, int limit);

}  // namespace quartet::keys
