#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/key_value_store.h"
#include "services/mode_statistics.h"

// Where the figures of each mode are kept: keys of the form "Stats1.Played",
// the prefix "Stats" and the mode's key prefix (its digit, 1 to 4) ahead of the figure's name,
// so no key can ever be one of the best-time, limit, sound or unlock keys.
namespace quartet::keys {

std::string statisticsKey(std::string_view mode, const std::string& figure);

// A mode's figures as stored. Missing figures read as zero; damaged or
// impossible ones (negative, not a number, more wins than rounds) are made
// consistent, and `complain` hears one line naming the mode.
ModeStatistics readStatistics(engine::KeyValueStore& store, std::string_view mode,
                              const std::function<void(const std::string&)>& complain = {});

// All of a mode's figures, as one write: a crash keeps all or none of them.
void writeStatistics(engine::KeyValueStore& store, std::string_view mode, const ModeStatistics& figures);

// Back to no rounds at all. The best times are other keys and stay.
void resetStatistics(engine::KeyValueStore& store, std::string_view mode);
// Several modes at once, in one write: a crash resets all of them or none.
void resetAllStatistics(engine::KeyValueStore& store, const std::vector<std::string_view>& modes);

}  // namespace quartet::keys
