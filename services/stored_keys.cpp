#include "services/stored_keys.h"

namespace quartet::keys {

std::optional<std::string> limitSuffix(int limit) {
    switch (limit) {
        case 300: return "5min";
        case 240: return "4min";
        case 180: return "3min";
        case 120: return "2min";
        case 60: return "1min";
        case 31: return "30s";
        default: return std::nullopt;
    }
}

std::int32_t readLimit(engine::KeyValueStore& store) {
    const std::int32_t limit = store.getInt(kTime);
    return limit < 0 || limit > kLongestLimit ? 0 : limit;
}

bool countsAsBestTime(float seconds, int limit) {
    return seconds >= kShortestBestTime && seconds <= static_cast<float>(limit);
}

float readBestTime(engine::KeyValueStore& store, const std::string& key, int limit) {
    const float best = store.getFloat(key);
    return countsAsBestTime(best, limit) ? best : 0.0f;
}

void lowerBestTime(engine::KeyValueStore& store, const std::string& key, int limit, float seconds) {
    store.lowerFloat(key, seconds, kShortestBestTime, static_cast<float>(limit));
}

std::optional<std::string> recordKey(GameType mode, int limit) {
    const auto suffix = limitSuffix(limit);
    if (!suffix) return std::nullopt;
    return std::to_string(static_cast<int>(mode) + 1) + "TimeRecord" + *suffix;
}

}  // namespace quartet::keys
