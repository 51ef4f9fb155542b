#pragma once

#include <functional>
#include <string>

namespace engine::sdl {

// Where the desktop back end reports a failure it carries on from: one line each.
using Log = std::function<void(const std::string& message)>;

}  // namespace engine::sdl
