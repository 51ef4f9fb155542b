#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/platform.h"

namespace quartet {

// The share class the game looks for, under the name the build was
// configured with. A front end registers it with what sharing means there
// (the desktop copies the message to the clipboard).
void registerShareClass(engine::ShareRegistry& registry, std::function<void(const std::string& message)> deliver);

// The three texts of a share (headline, subject, text) as one message: the
// non-empty ones, one per line.
std::string shareMessage(const std::vector<std::string>& texts);

}  // namespace quartet
