/*
 * Passes storage reads and writes to the page, turning its status numbers into Outcome values.
 */
#include <cstdlib>

#include "browser_calls.h"
#include "engine/web/web_store.h"

namespace engine::web {

std::optional<std::string> BrowserStorage::get(const std::string& key, Outcome& outcome) {
    int found = 0;
    char* value = qw_storage_get(key.c_str(), &found);
    // An absent key (0) is still Done, so callers must check the outcome to tell missing from
    // refused.
    outcome = found < 0 ? Outcome::Refused : Outcome::Done;
    if (found <= 0 || !value) return std::nullopt;
    std::string copy(value);
    std::free(value);
    return copy;
}

StorageArea::Outcome BrowserStorage::set(const std::string& key, const std::string& value) {
    return qw_storage_set(key.c_str(), value.c_str()) ? Outcome::Done : Outcome::Refused;
}

}  // namespace engine::web
