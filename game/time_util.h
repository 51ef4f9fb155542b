#pragma once

#include <string>

namespace quartet {

class TimeUtil {
public:
    // "MM:SS" of a number of seconds, rounded to whole milliseconds first;
    // whole hours are dropped.
    static std::string SecondsToHMS(float seconds);
};

}  // namespace quartet
