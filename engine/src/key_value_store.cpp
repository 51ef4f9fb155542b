/*
 * Typed values under string keys; in MemoryStore a missing key and a value of another type both
 * read as zero or an empty string.
 */
#include "engine/key_value_store.h"

namespace engine {

// A held value outside the range counts as none: with range 1 to 100, held 0 gives way to 40, and
// 55 then changes nothing.
void KeyValueStore::lowerFloat(const std::string& key, float value, float lowest, float highest) {
    const float held = getFloat(key);
    if (held >= lowest && held <= highest && held <= value) return;
    setFloat(key, value);
}

template <class T>
T MemoryStore::read(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return T{};
    if (const T* value = std::get_if<T>(&found->second)) return *value;
    return T{};
}

std::int32_t MemoryStore::getInt(const std::string& key) { return read<std::int32_t>(key); }
float MemoryStore::getFloat(const std::string& key) { return read<float>(key); }
std::string MemoryStore::getString(const std::string& key) { return read<std::string>(key); }

}  // namespace engine
