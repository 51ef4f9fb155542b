#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/key_value_store.h"

namespace engine::web {

// Where the store keeps its text values. A call that returns Refused means
// the browser would not let us (private mode, a full quota, storage turned off).
class StorageArea {
public:
    enum class Outcome { Done, Refused };
    virtual ~StorageArea() = default;
    // The value, nullopt when absent; Refused in `outcome` when it cannot be read.
    virtual std::optional<std::string> get(const std::string& key, Outcome& outcome) = 0;
    virtual Outcome set(const std::string& key, const std::string& value) = 0;
};

// The page's localStorage.
class BrowserStorage : public StorageArea {
public:
    std::optional<std::string> get(const std::string& key, Outcome& outcome) override;
    Outcome set(const std::string& key, const std::string& value) override;
};

// The key-value store on a storage area: keys under the "quartet/" prefix,
// each value written with its kind ("i:12", "f:1.5", "s:text"), so a key read
// as another kind reads as that kind's default. Every write reaches the area
// before it returns (localStorage is synchronous). Each key is read from the
// area once; after that, reads are answered from what the store read or wrote
// (the game asks for some values every frame). When the area refuses, the
// store keeps the rest of the session in memory, with one log line.
class WebStore : public KeyValueStore {
public:
    static constexpr const char* kPrefix = "quartet/";
    using Log = std::function<void(const std::string& message)>;

    // `area` must outlive the store.
    WebStore(StorageArea& area, Log log);

    std::int32_t getInt(const std::string& key) override;
    float getFloat(const std::string& key) override;
    std::string getString(const std::string& key) override;
    void setInt(const std::string& key, std::int32_t value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;

    // True once the area refused and the store went on in memory.
    bool inMemory() const { return inMemory_; }

    // The stored form of each kind, and back (false when the text is not of that kind).
    static std::string encodeInt(std::int32_t value);
    static std::string encodeFloat(float value);
    static std::string encodeString(const std::string& value);
    static bool decodeInt(const std::string& text, std::int32_t& value);
    static bool decodeFloat(const std::string& text, float& value);
    static bool decodeString(const std::string& text, std::string& value);

private:
    std::optional<std::string> read(const std::string& key);
    void write(const std::string& key, std::string encoded);
    void fallBack(const char* what);

    StorageArea& area_;
    Log log_;
    bool inMemory_ = false;
    MemoryStore memory_;  // the session's values once the area refused
    // Each key's stored form as last read or written; nullopt: absent.
    std::map<std::string, std::optional<std::string>> known_;
};

}  // namespace engine::web
