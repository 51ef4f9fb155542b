#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite {

// The key-value store kept in one SQLite file (table `kv`: key, kind, value),
// in WAL mode with synchronous=FULL so an acknowledged write survives a crash
// and a power cut. Reads are served from memory; every write is committed
// before it returns.
//
// The player's data is never deleted. A file that is not a database, is
// truncated, fails its integrity check or is a database of another program
// is renamed aside (with its -wal, -shm and -journal files) and a fresh store
// is made in its place. A file that can be read but not written (read-only
// folder, full disk) still gives its values; changes are then kept in memory
// for this run, as they are when no file can be used at all. Each of these
// events writes one line to `log`.
class SqliteStore : public KeyValueStore {
public:
    using Log = std::function<void(const std::string& message)>;

    // Opens or creates the store at `path`, always a file name (never a URI).
    // ":memory:" asks for no file: nothing is kept. Never throws for a bad file.
    SqliteStore(std::string path, Log log);
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;
    ~SqliteStore() override;

    std::int32_t getInt(const std::string& key) override;
    float getFloat(const std::string& key) override;
    std::string getString(const std::string& key) override;
    void setInt(const std::string& key, std::int32_t value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;

    // False while the store runs in memory only.
    bool durable() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    // Where a damaged file was moved this run; empty if none was.
    const std::string& movedAsideTo() const { return movedAsideTo_; }

private:
    enum class OpenResult { Open, Damaged, Foreign, Unusable };

    OpenResult openFile(std::string& why);
    bool loadReadOnly(std::string& why);
    void close();
    bool moveAside(std::string& why);
    void write(const std::string& key, const MemoryStore::Value& value);
    bool writeRow(const std::string& key, const MemoryStore::Value& value, int& code);
    void recoverFromDamage(const std::string& damage);
    void reportWriteFailure(int code, const std::string& key);

    std::string path_;
    Log log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    MemoryStore memory_;
    std::string movedAsideTo_;
    int lastWriteError_ = 0;  // 0 after a successful write: one log line per run of failures
};

}  // namespace engine::sqlite
