#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite {

// The key-value store kept in one SQLite file (table `kv`: key, kind, value),
// in WAL mode with synchronous=FULL so an acknowledged write survives a crash
// and a power cut. Reads are served from memory.
//
// A write never waits for the file's lock: one that cannot be committed at
// once (another process holds the lock, the disk is full) is kept, and every
// value waiting is written again, in one commit, with the next write, at the
// next retryWrites a second or more later, and at finishWrites. The log says
// once which keys wait, and once that they landed.
//
// The player's data is never deleted. A file that is not a database, is
// truncated, fails its integrity check or is a database of another program
// is renamed aside (with its -wal, -shm and -journal files) and a fresh store
// is made in its place. A file that can be read but not written (read-only
// folder) still gives its values; changes are then kept in memory for this
// run, as they are when no file can be used at all, and when the path names
// something that is not a regular file (a FIFO, a device, a folder, a link
// to nothing), which is left untouched. Each of these events writes one line
// to `log`, as does a row whose value is not of the kind it claims (it reads
// as absent).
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
    void lowerFloat(const std::string& key, float value, float lowest, float highest) override;
    void retryWrites() override;
    bool finishWrites(double seconds) override;

    // True once every value written this run is committed to the file (or the
    // store runs in memory only): what a caller may report as saved.
    bool allSaved() const { return waiting_.empty(); }
    // False while the store runs in memory only.
    bool durable() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }
    // Where a damaged file was moved this run; empty if none was.
    const std::string& movedAsideTo() const { return movedAsideTo_; }

private:
    enum class OpenResult { Open, Damaged, Foreign, Unusable };
    // A value to commit; a lowering one yields to a smaller float the file
    // holds in [lowest, highest] at the moment of writing.
    struct Waiting {
        MemoryStore::Value value;
        bool lowering = false;
        float lowest = 0.0f;
        float highest = 0.0f;
    };

    OpenResult openFile(std::string& why);
    bool loadReadOnly(std::string& why);
    void close();
    bool moveAside(std::string& why);
    void write(const std::string& key, Waiting waiting);
    // Commits every waiting value; the SQLite code that stopped it otherwise.
    int commitWaiting();
    // One try, with the log lines it calls for; true when nothing waits.
    bool tryWaiting();
    bool writeRow(const std::string& key, const MemoryStore::Value& value, int& code);
    int heldFloat(const std::string& key, float& held, bool& found);
    void recoverFromDamage(const std::string& damage);
    void reportWaiting(int code);
    void reportLost(const std::string& why);
    std::string waitingKeys() const;
    void reportSkipped(const std::vector<std::string>& keys);

    std::string path_;
    Log log_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    MemoryStore memory_;
    std::map<std::string, Waiting> waiting_;
    bool waitingReported_ = false;  // the log has said which keys wait
    int lastFailure_ = 0;
    double lastTry_ = 0.0;  // steady clock seconds of the last commit tried
    std::string movedAsideTo_;
};

}  // namespace engine::sqlite
