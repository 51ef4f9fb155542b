#pragma once

#include <limits>

namespace engine {

// How long until something is due, in seconds: 0 means the very next frame,
// kNothingDue means nothing will change until input arrives.
inline constexpr double kNothingDue = std::numeric_limits<double>::infinity();

}  // namespace engine
