#pragma once

#include <string>

namespace quartet {

class TimeUtil {
public:
    // "MM:SS" of a number of seconds, rounded to whole milliseconds first;
    // whole hours are dropped.
    static std::string SecondsToHMS(float seconds);

    // "MM:SS": both parts written with at least two digits. Runs every frame
    // for the clock and the record, so it formats by hand.
    static std::string MinutesSeconds(long long minutes, long long seconds);
};

}  // namespace quartet
