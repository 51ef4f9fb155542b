#include "services/stored_keys.h"

#include <cmath>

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

float readBestTime(engine::KeyValueStore& store, const std::string& key) {
    const float best = store.getFloat(key);
    return std::isfinite(best) && best >= 0.0f ? best : 0.0f;
}

std::optional<std::string> recordKey(std::string_view modePrefix, int limit) {
    const auto suffix = limitSuffix(limit);
    if (!suffix) return std::nullopt;
    return std::string(modePrefix) + "TimeRecord" + *suffix;
}

}  // namespace quartet::keys
