#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace engine {

// A small persistent store of integers, floats and strings under text keys.
// An absent key reads as 0, 0.0f or "". A key read as another kind than it
// was last written with reads as that kind's default. A write is read back at
// once; a durable store commits it before it returns when it can, and else
// keeps it and writes it again later (retryWrites, finishWrites).
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual std::int32_t getInt(const std::string& key) = 0;
    virtual float getFloat(const std::string& key) = 0;
    virtual std::string getString(const std::string& key) = 0;
    virtual void setInt(const std::string& key, std::int32_t value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;

    // Writes `value` under `key` unless the key holds, at the moment of
    // writing, a float in [lowest, highest] that is not greater: a smaller
    // value that another writer of the same file (a second copy of the game)
    // put there stays, and is what the key reads as afterwards.
    virtual void lowerFloat(const std::string& key, float value, float lowest, float highest);

    // Writes that could not be committed yet are tried again here, without
    // waiting for a lock; the engine calls it after every frame and the store
    // decides how often it really tries.
    virtual void retryWrites() {}
    // Before the program ends: tries the waiting writes for up to `seconds`;
    // false (after saying which values are lost) when some never landed.
    virtual bool finishWrites(double /*seconds*/) { return true; }
};

// The store kept in memory only: for tests and for running without a disk.
class MemoryStore : public KeyValueStore {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    std::int32_t getInt(const std::string& key) override;
    float getFloat(const std::string& key) override;
    std::string getString(const std::string& key) override;
    void setInt(const std::string& key, std::int32_t value) override { values_[key] = value; }
    void setFloat(const std::string& key, float value) override { values_[key] = value; }
    void setString(const std::string& key, const std::string& value) override { values_[key] = value; }

    bool contains(const std::string& key) const { return values_.count(key) != 0; }
    const std::map<std::string, Value>& values() const { return values_; }
    std::size_t writes() const { return values_.size(); }

private:
    template <class T>
    T read(const std::string& key) const;
    std::map<std::string, Value> values_;
};

}  // namespace engine
