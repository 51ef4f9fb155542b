/*
 * Checks stored settings and records as they are read, and builds record keys from a limit's
 * suffix. Whether a limit is playable is decided by limitSuffix alone, which both
 * keepPlayableLimit and recordKey ask.
 */
#include "services/stored_keys.h"

namespace quartet::keys {

std::optional<std::string> limitSuffix(int limit) {
    const TimeLimit* row = findLimit(limit);
    if (!row) return std::nullopt;
    return std::string(row->keySuffix);
}

std::int32_t readLimit(engine::KeyValueStore& store) {
    const std::int32_t limit = store.getInt(kTime);
    return limit < 0 || limit > kLongestLimit ? 0 : limit;
}

std::int32_t keepPlayableLimit(engine::KeyValueStore& store) {
    const std::int32_t limit = readLimit(store);
    // The range check in readLimit is not enough: 0, or a value in range without a row, has no
    // suffix and is replaced.
    if (limitSuffix(limit)) return limit;
    store.setInt(kTime, kDirectStartLimit);
    return kDirectStartLimit;
}

bool countsAsBestTime(float seconds, int limit) {
    // NaN fails both comparisons and infinity the second, so neither needs its own test.
    return seconds >= kShortestBestTime && seconds <= static_cast<float>(limit);
}

float readBestTime(engine::KeyValueStore& store, const std::string& key, int limit) {
    const float best = store.getFloat(key);
    return countsAsBestTime(best, limit) ? best : 0.0f;
}

void lowerBestTime(engine::KeyValueStore& store, const std::string& key, int limit, float seconds) {
    // Comparing and storing is left to one store call, with the same bounds countsAsBestTime uses.
    store.lowerFloat(key, seconds, kShortestBestTime, static_cast<float>(limit));
}

std::optional<std::string> recordKey(std::string_view modePrefix, int limit) {
    const auto suffix = limitSuffix(limit);
    if (!suffix) return std::nullopt;
    return std::string(modePrefix) + "TimeRecord" + *suffix;
}

bool readReducedMotion(engine::KeyValueStore& store) { return store.getString(kReducedMotion) == kReducedMotionOn; }

void writeReducedMotion(engine::KeyValueStore& store, bool reduced) {
    store.setString(kReducedMotion, reduced ? kReducedMotionOn : std::string("Off"));
}

}  // namespace quartet::keys
