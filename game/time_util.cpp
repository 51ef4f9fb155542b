#include "game/time_util.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace quartet {

std::string TimeUtil::SecondsToHMS(float seconds) {
    // Round to whole milliseconds in double precision, halves away from zero,
    // so 59.9995 s reads 01:00 rather than 00:59.
    const double value = static_cast<double>(seconds);
    const double scaled = value * 1000.0 + (value < 0.0 ? -0.5 : 0.5);
    // Times are never negative, infinite or beyond any round's length; keep
    // the conversion defined for such values anyway.
    constexpr double kLimit = 9.0e18;
    const std::int64_t ms = std::isfinite(scaled) && std::fabs(scaled) < kLimit
                                ? static_cast<std::int64_t>(scaled)
                                : 0;
    const std::int64_t minutes = (ms / 60000) % 60;
    const std::int64_t secs = (ms / 1000) % 60;
    return MinutesSeconds(minutes, secs);
}

std::string TimeUtil::MinutesSeconds(long long minutes, long long seconds) {
    if (minutes >= 0 && minutes < 100 && seconds >= 0 && seconds < 100) {
        const char text[] = {static_cast<char>('0' + minutes / 10), static_cast<char>('0' + minutes % 10), ':',
                             static_cast<char>('0' + seconds / 10), static_cast<char>('0' + seconds % 10)};
        return std::string(text, sizeof text);
    }
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes, seconds);
    return text;
}

}  // namespace quartet
