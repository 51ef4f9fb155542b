#pragma once

#include <string>
#include <vector>

#include "services/mode_statistics.h"

namespace quartet {

// One line of the statistics pop-up: what the figure is, and its value as
// the player reads it.
struct StatisticsRow {
    const char* label;
    std::string value;
};

// The lines of one page, top to bottom. Figures with nothing to show yet (an
// average of no wins) read as a dash rather than as zero.
std::vector<StatisticsRow> statisticsRows(const ModeStatistics& figures);

// A length of play: "MM:SS" under an hour, then "H h MM min".
std::string playTimeText(float seconds);

}  // namespace quartet
