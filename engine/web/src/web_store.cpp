/*
 * Keeps settings in a browser storage area as text tagged with its kind: "i:", "f:" or "s:". Reads
 * look in memory_ once the store has fallen back, then in known_, and only then ask the area. The
 * first refusal switches writes to memory for good, and a value that is missing or of another kind
 * reads as zero or an empty string.
 */
#include "engine/web/web_store.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine::web {

WebStore::WebStore(StorageArea& area, Log log) : area_(area), log_(std::move(log)) {}

std::string WebStore::encodeInt(std::int32_t value) { return "i:" + std::to_string(value); }

std::string WebStore::encodeFloat(float value) {
    // Nine significant digits bring every float back exactly.
    char text[32];
    std::snprintf(text, sizeof text, "f:%.9g", static_cast<double>(value));
    return text;
}

std::string WebStore::encodeString(const std::string& value) { return "s:" + value; }

bool WebStore::decodeInt(const std::string& text, std::int32_t& value) {
    // At least one character must follow the tag: for a bare "i:" strtoll would stop at the
    // terminator and pass as 0.
    if (text.size() < 3 || text.compare(0, 2, "i:") != 0) return false;
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str() + 2, &end, 10);
    // Rejects trailing characters, as in "i:12x", and numbers that fit a long long but not 32
    // bits, as in "i:3000000000".
    if (errno != 0 || *end != '\0' || parsed < INT32_MIN || parsed > INT32_MAX) return false;
    value = static_cast<std::int32_t>(parsed);
    return true;
}

bool WebStore::decodeFloat(const std::string& text, float& value) {
    if (text.size() < 3 || text.compare(0, 2, "f:") != 0) return false;
    char* end = nullptr;
    const float parsed = std::strtof(text.c_str() + 2, &end);
    if (*end != '\0') return false;
    value = parsed;
    return true;
}

bool WebStore::decodeString(const std::string& text, std::string& value) {
    // Unlike the numbers, a bare "s:" is valid and stands for an empty string.
    if (text.compare(0, 2, "s:") != 0) return false;
    value = text.substr(2);
    return true;
}

void WebStore::fallBack(const char* what) {
    // Later refusals return here, so the log gets one line however many calls fail.
    if (inMemory_) return;
    inMemory_ = true;
    if (log_) log_(std::string("store: the browser refused to ") + what + " its storage; this session's settings stay in memory");
}

std::optional<std::string> WebStore::read(const std::string& key) {
    // Must come before known_, which may still hold the value from before a refused write.
    if (inMemory_ && memory_.contains(key)) return memory_.getString(key);
    if (const auto found = known_.find(key); found != known_.end()) return found->second;
    StorageArea::Outcome outcome = StorageArea::Outcome::Done;
    std::optional<std::string> value = area_.get(kPrefix + key, outcome);
    if (outcome == StorageArea::Outcome::Refused) {
        fallBack("read");
        return std::nullopt;
    }
    // A missing key is remembered too, as an empty optional, so asking again does not go back to
    // the area.
    known_[key] = value;
    return value;
}

void WebStore::write(const std::string& key, std::string encoded) {
    if (!inMemory_ && area_.set(kPrefix + key, encoded) == StorageArea::Outcome::Done) {
        // Updated only once the area has taken the value, so known_ never runs ahead of storage.
        known_[key] = std::move(encoded);
        return;
    }
    fallBack("write");
    // Kept encoded, so a read as another kind behaves as it does in storage.
    memory_.setString(key, encoded);
}

std::int32_t WebStore::getInt(const std::string& key) {
    std::int32_t value = 0;
    const auto text = read(key);
    return text && decodeInt(*text, value) ? value : 0;
}

float WebStore::getFloat(const std::string& key) {
    float value = 0.0f;
    const auto text = read(key);
    return text && decodeFloat(*text, value) ? value : 0.0f;
}

std::string WebStore::getString(const std::string& key) {
    std::string value;
    const auto text = read(key);
    return text && decodeString(*text, value) ? value : std::string();
}

void WebStore::setInt(const std::string& key, std::int32_t value) { write(key, encodeInt(value)); }
void WebStore::setFloat(const std::string& key, float value) { write(key, encodeFloat(value)); }
void WebStore::setString(const std::string& key, const std::string& value) { write(key, encodeString(value)); }

}  // namespace engine::web
