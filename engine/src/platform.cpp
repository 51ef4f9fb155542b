/*
 * Finds share functions by class name and reads the local calendar date.
 */
#include "engine/platform.h"

#include <ctime>

namespace engine {

const ShareRegistry::ShareFunction* ShareRegistry::find(const std::string& className) const {
    const auto found = classes_.find(className);
    return found == classes_.end() ? nullptr : &found->second;
}

LocalDate Platform::localDate() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local)) return {};
    // The C library counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace engine
