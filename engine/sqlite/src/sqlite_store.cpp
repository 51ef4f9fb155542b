#include "engine/sqlite/sqlite_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "engine/sqlite/store_location.h"
#include "run_statement.h"
#include "store_file.h"

namespace engine::sqlite {
namespace {

// While the store opens (before any frame) it waits this long for another
// copy of the game to let go of the file; after that a write never waits.
constexpr int kOpenBusyTimeoutMs = 2000;
// Waiting values are tried again at most this often between writes.
constexpr double kRetrySeconds = 1.0;
// A full disk is tried again this often while finishWrites waits.
constexpr int kFinishPauseMs = 50;

constexpr const char* kSelect = "SELECT kind, value FROM kv WHERE key = ?1";

constexpr const char* kUpsert =
    "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

constexpr const char* kJournals[] = {"-wal", "-shm", "-journal"};

bool exists(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0;
}

// A free name beside `path` that says when the file was set aside.
std::string asideName(const std::string& path) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    auto taken = [](const std::string& name) {
        if (exists(name)) return true;
        for (const char* suffix : kJournals)
            if (exists(name + suffix)) return true;
        return false;
    };
    std::string name = base;
    for (int n = 2; taken(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

void put(MemoryStore& memory, const std::string& key, const MemoryStore::Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) memory.setInt(key, *i);
    else if (const auto* f = std::get_if<float>(&value)) memory.setFloat(key, *f);
    else memory.setString(key, std::get<std::string>(value));
}

// Values this run already holds (written before a damaged file was replaced) win.
void merge(MemoryStore& into, const MemoryStore& loaded) {
    for (const auto& [key, value] : loaded.values())
        if (!into.contains(key)) put(into, key, value);
}

sqlite3* openConnection(const std::string& name, int flags, int& code) {
    sqlite3* db = nullptr;
    code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        // Until the file proves healthy, closing must not fold its -wal into it
        // and delete the -wal: those may be the player's latest writes.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
    }
    return db;
}

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// What a path names, before SQLite opens it: reading a FIFO would wait for a
// writer for ever, and a journal would be made beside a device. Empty when
// it is a regular file or nothing is there yet.
std::string notAFile(const std::string& path) {
    struct stat link {};
    if (lstat(path.c_str(), &link) != 0) return {};
    struct stat target {};
    if (stat(path.c_str(), &target) != 0) return path + " is a link to nothing";
    if (S_ISREG(target.st_mode)) return {};
    const char* what = S_ISFIFO(target.st_mode)  ? "a FIFO"
                       : S_ISDIR(target.st_mode) ? "a folder"
                       : S_ISCHR(target.st_mode) || S_ISBLK(target.st_mode) ? "a device"
                       : S_ISSOCK(target.st_mode) ? "a socket"
                                                  : "not a regular file";
    return path + (S_ISLNK(link.st_mode) ? " links to " : " is ") + what;
}

std::string quotedList(const std::vector<std::string>& keys) {
    std::string text;
    for (const std::string& key : keys) text += (text.empty() ? "\"" : ", \"") + key + "\"";
    return text;
}

}  // namespace

SqliteStore::SqliteStore(std::string path, Log log) : path_(std::move(path)), log_(std::move(log)) {
    if (path_.empty()) {
        log_("store: no data folder is known; settings are kept in memory for this run");
        return;
    }
    if (path_ == ":memory:") {
        log_("store: \":memory:\" names no file; settings are kept in memory and nothing is kept after this run");
        return;
    }
    std::string why;
    if (!createParentFolders(path_, why)) {
        log_("store: " + why + "; settings are kept in memory for this run");
        return;
    }
    if (const std::string odd = notAFile(path_); !odd.empty()) {
        log_("store: " + odd + ", not a store file; it is left alone and settings are kept in memory for this run");
        return;
    }
    OpenResult result = openFile(why);
    if (result == OpenResult::Damaged || result == OpenResult::Foreign) {
        const std::string what = result == OpenResult::Damaged ? " is damaged (" : " is not a store of this game (";
        const std::string finding = why;
        if (!moveAside(why)) {
            log_("store: " + path_ + what + finding + ") and cannot be moved aside (" + why +
                 "); settings are kept in memory for this run");
            return;
        }
        result = openFile(why);
        if (result == OpenResult::Open)
            log_("store: " + path_ + what + finding + "); moved it to " + movedAsideTo_ + " and started a fresh store");
        else
            log_("store: " + path_ + what + finding + ") and was moved to " + movedAsideTo_ +
                 ", but a fresh store cannot be made (" + why + "); settings are kept in memory for this run");
    } else if (result == OpenResult::Unusable) {
        // Whatever stops writing (a read-only folder, a full disk), the
        // player's values may still be read: they serve this run.
        std::string readWhy;
        if (loadReadOnly(readWhy))
            log_("store: cannot write to " + path_ + " (" + why +
                 "); its settings are read, and changes are kept in memory for this run");
        else
            log_("store: cannot use " + path_ + " (" + why +
                 (readWhy.empty() || readWhy == why ? "" : "; reading it: " + readWhy) +
                 "); settings are kept in memory for this run");
    }
}

SqliteStore::~SqliteStore() {
    if (!waiting_.empty() && !tryWaiting()) reportLost(file::describe(db_, lastFailure_));
    close();
}

void SqliteStore::close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_finalize(select_);
    select_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqliteStore::OpenResult SqliteStore::openFile(std::string& why) {
    int code = SQLITE_OK;
    sqlite3* db = openConnection(file::plainName(path_), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, code);
    auto give = [&](OpenResult result, std::string reason) {
        why = std::move(reason);
        sqlite3_close_v2(db);
        return result;
    };
    auto fail = [&](int failure) {
        return give(file::isDamage(failure) ? OpenResult::Damaged : OpenResult::Unusable, file::describe(db, failure));
    };
    if (code != SQLITE_OK) return fail(code);

    // Nothing in the file changes before it is known to be healthy and ours.
    const file::Inspection inspection = file::inspect(db);
    switch (inspection.verdict) {
        case file::Verdict::Damaged: return give(OpenResult::Damaged, inspection.why);
        case file::Verdict::Foreign: return give(OpenResult::Foreign, inspection.why);
        case file::Verdict::Unusable: return give(OpenResult::Unusable, inspection.why);
        case file::Verdict::Ours:
        case file::Verdict::Empty: break;
    }
    // A write-protected file opens for reading only: the caller reads it so.
    if (sqlite3_db_readonly(db, "main") == 1) return give(OpenResult::Unusable, "the file is read-only");

    code = file::adopt(db, inspection);
    if (code != SQLITE_OK) return fail(code);
    MemoryStore loaded;
    std::vector<std::string> skipped;
    code = file::loadValues(db, loaded, skipped);
    if (code != SQLITE_OK) return fail(code);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* select = nullptr;
    code = sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr);
    if (code == SQLITE_OK) code = sqlite3_prepare_v2(db, kSelect, -1, &select, nullptr);
    if (code != SQLITE_OK) {
        sqlite3_finalize(upsert);
        sqlite3_finalize(select);
        return fail(code);
    }

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // From here on the frame's thread writes: it must never wait for a lock.
    sqlite3_busy_timeout(db, 0);
    db_ = db;
    upsert_ = upsert;
    select_ = select;
    reportSkipped(skipped);
    merge(memory_, loaded);
    return OpenResult::Open;
}

bool SqliteStore::loadReadOnly(std::string& why) {
    // A WAL file needs its -shm even to be read; where that cannot be made,
    // the file is read as it stands on disk, without its -wal.
    for (const bool immutable : {false, true}) {
        int code = SQLITE_OK;
        sqlite3* db = immutable ? openConnection(file::immutableUri(path_), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, code)
                                : openConnection(file::plainName(path_), SQLITE_OPEN_READONLY, code);
        MemoryStore loaded;
        std::vector<std::string> skipped;
        bool read = false;
        if (code != SQLITE_OK) {
            why = file::describe(db, code);
        } else {
            const file::Inspection inspection = file::inspect(db);
            why = inspection.why;
            if (inspection.verdict == file::Verdict::Ours) {
                code = file::loadValues(db, loaded, skipped);
                read = code == SQLITE_OK;
                if (!read) why = file::describe(db, code);
            } else {
                read = inspection.verdict == file::Verdict::Empty;
            }
            // Damage or another program's file is no better read another way.
            if (inspection.verdict == file::Verdict::Damaged || inspection.verdict == file::Verdict::Foreign) {
                sqlite3_close_v2(db);
                return false;
            }
        }
        sqlite3_close_v2(db);
        if (read) {
            reportSkipped(skipped);
            merge(memory_, loaded);
            return true;
        }
    }
    return false;
}

bool SqliteStore::moveAside(std::string& why) {
    const std::string aside = asideName(path_);
    // The journal files belong to the file: they go with it, under the names
    // SQLite pairs with the new main file name. If one cannot follow, all go
    // back, or a fresh store would be paired with the old file's journal.
    std::vector<std::pair<std::string, std::string>> moved;
    auto undo = [&] {
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) std::rename(it->second.c_str(), it->first.c_str());
    };
    for (const std::string suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::string from = path_ + suffix, to = aside + suffix;
        if (!suffix.empty() && !exists(from)) continue;
        if (std::rename(from.c_str(), to.c_str()) != 0) {
            why = "cannot rename " + from + ": " + std::strerror(errno);
            undo();
            return false;
        }
        moved.emplace_back(from, to);
    }
    movedAsideTo_ = aside;
    return true;
}

std::int32_t SqliteStore::getInt(const std::string& key) { return memory_.getInt(key); }
float SqliteStore::getFloat(const std::string& key) { return memory_.getFloat(key); }
std::string SqliteStore::getString(const std::string& key) { return memory_.getString(key); }

void SqliteStore::setInt(const std::string& key, std::int32_t value) { write(key, {value}); }
void SqliteStore::setFloat(const std::string& key, float value) { write(key, {value}); }
void SqliteStore::setString(const std::string& key, const std::string& value) { write(key, {value}); }

void SqliteStore::lowerFloat(const std::string& key, float value, float lowest, float highest) {
    const float held = memory_.getFloat(key);
    // What this run holds already beats it: nothing to write.
    if (held >= lowest && held <= highest && held <= value) return;
    write(key, {value, true, lowest, highest});
}

void SqliteStore::write(const std::string& key, Waiting waiting) {
    put(memory_, key, waiting.value);
    if (!db_) return;
    waiting_[key] = std::move(waiting);
    tryWaiting();
}

void SqliteStore::retryWrites() {
    if (waiting_.empty() || !db_) return;
    if (steadySeconds() - lastTry_ < kRetrySeconds) return;
    tryWaiting();
}

bool SqliteStore::finishWrites(double seconds) {
    if (waiting_.empty() || !db_) return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(seconds, 0.0));
    while (!tryWaiting()) {
        if (!db_) return waiting_.empty();
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            sqlite3_busy_timeout(db_, 0);
            reportLost(file::describe(db_, lastFailure_));
            return false;
        }
        // The next try waits for the lock as long as there is time; a full
        // disk answers at once, so it is asked again after a pause.
        sqlite3_busy_timeout(db_, static_cast<int>(left.count()));
        if ((lastFailure_ & 0xFF) != SQLITE_BUSY && (lastFailure_ & 0xFF) != SQLITE_LOCKED)
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(kFinishPauseMs, left.count())));
    }
    if (db_) sqlite3_busy_timeout(db_, 0);
    return true;
}

bool SqliteStore::tryWaiting() {
    lastTry_ = steadySeconds();
    const int code = commitWaiting();
    if (code == SQLITE_OK) {
        if (waitingReported_)
            log_("store: " + waitingKeys() + (waiting_.size() == 1 ? " is" : " are") + " saved to " + path_ + " after all");
        waiting_.clear();
        waitingReported_ = false;
        lastFailure_ = 0;
        return true;
    }
    lastFailure_ = code;
    if (file::isDamage(code)) {
        recoverFromDamage(file::describe(db_, code));
        return waiting_.empty();
    }
    reportWaiting(code);
    return false;
}

int SqliteStore::commitWaiting() {
    int code = run(db_, "BEGIN IMMEDIATE");
    // A smaller value another writer committed is read back, not overwritten;
    // it becomes this run's value once the commit stands.
    std::vector<std::pair<std::string, float>> yielded;
    for (auto it = waiting_.begin(); code == SQLITE_OK && it != waiting_.end(); ++it) {
        const Waiting& waiting = it->second;
        if (waiting.lowering) {
            float held = 0.0f;
            bool found = false;
            code = heldFloat(it->first, held, found);
            if (code != SQLITE_OK) break;
            if (found && held >= waiting.lowest && held <= waiting.highest && held <= std::get<float>(waiting.value)) {
                yielded.emplace_back(it->first, held);
                continue;
            }
        }
        if (writeRow(it->first, waiting.value, code)) code = SQLITE_OK;
    }
    if (code == SQLITE_OK) code = run(db_, "COMMIT");
    if (code != SQLITE_OK) {
        if (!sqlite3_get_autocommit(db_)) run(db_, "ROLLBACK");
        return code;
    }
    for (const auto& [key, held] : yielded) memory_.setFloat(key, held);
    return SQLITE_OK;
}

int SqliteStore::heldFloat(const std::string& key, float& held, bool& found) {
    sqlite3_reset(select_);
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int code = sqlite3_step(select_);
    found = false;
    if (code == SQLITE_ROW) {
        // Only a float row of ours counts; anything else is no value to keep.
        if (sqlite3_column_int(select_, 0) == file::kKindFloat && sqlite3_column_type(select_, 1) == SQLITE_FLOAT) {
            const double value = sqlite3_column_double(select_, 1);
            found = std::fabs(value) <= std::numeric_limits<float>::max();
            if (found) held = static_cast<float>(value);
        }
        code = SQLITE_DONE;
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::string SqliteStore::waitingKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, waiting] : waiting_) keys.push_back(key);
    return quotedList(keys);
}

bool SqliteStore::writeRow(const std::string& key, const MemoryStore::Value& value, int& code) {
    // The key and value travel as bound parameters: no text of theirs becomes SQL.
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 2, file::kKindInt);
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(upsert_, 2, file::kKindFloat);
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_int(upsert_, 2, file::kKindString);
        sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // Outside a transaction the step commits (and syncs) before it returns.
    code = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    return code == SQLITE_DONE;
}

void SqliteStore::recoverFromDamage(const std::string& damage) {
    close();
    std::string why;
    if (!moveAside(why)) {
        waiting_.clear();
        log_("store: " + path_ + " became damaged (" + damage + ") and cannot be moved aside (" + why +
             "); settings are kept in memory for this run");
        return;
    }
    if (openFile(why) != OpenResult::Open) {
        close();
        waiting_.clear();
        log_("store: " + path_ + " became damaged (" + damage + ") and was moved to " + movedAsideTo_ +
             ", but a fresh store cannot be made (" + why + "); settings are kept in memory for this run");
        return;
    }
    // Everything known this run goes into the fresh file in one commit.
    for (const auto& [key, value] : memory_.values())
        if (!waiting_.count(key)) waiting_[key] = Waiting{value};
    const int code = commitWaiting();
    if (code != SQLITE_OK) {
        lastFailure_ = code;
        log_("store: " + path_ + " became damaged (" + damage + "); moved it to " + movedAsideTo_ +
             " and started a fresh store");
        reportWaiting(code);
        return;
    }
    waiting_.clear();
    waitingReported_ = false;
    lastFailure_ = 0;
    log_("store: " + path_ + " became damaged (" + damage + "); moved it to " + movedAsideTo_ +
         " and wrote this run's settings to a fresh store");
}

void SqliteStore::reportWaiting(int code) {
    // A held lock or a full disk fails every try until it passes: say so once.
    if (waitingReported_) return;
    waitingReported_ = true;
    log_("store: cannot save " + waitingKeys() + " to " + path_ + " yet (" + file::describe(db_, code) +
         "); kept in memory and written again with the next write that lands, and before the game ends");
}

void SqliteStore::reportLost(const std::string& why) {
    if (waiting_.empty()) return;
    log_("store: gave up saving " + waitingKeys() + " to " + path_ + " (" + why + "); " +
         (waiting_.size() == 1 ? "that value is" : "those values are") + " lost when the game ends");
    waiting_.clear();
    waitingReported_ = false;
}

void SqliteStore::reportSkipped(const std::vector<std::string>& keys) {
    if (keys.empty()) return;
    log_("store: " + path_ + " holds " + quotedList(keys) +
         " as something other than the kind of value it claims; read as absent until written again");
}

}  // namespace engine::sqlite
