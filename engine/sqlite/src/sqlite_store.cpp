#include "engine/sqlite/sqlite_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <variant>

#include "engine/sqlite/store_location.h"

namespace engine::sqlite {
namespace {

// Kinds as stored in the `kind` column; the order of MemoryStore::Value.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;

// A second player (another copy of the game) may hold the write lock briefly.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM kv";
constexpr const char* kUpsert =
    "INSERT INTO kv (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

bool isDamage(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string describe(sqlite3* db, int code) {
    std::string text = sqlite3_errstr(code);
    if (db) {
        const char* detail = sqlite3_errmsg(db);
        if (detail && text != detail) text += std::string(": ") + detail;
    }
    return text;
}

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
    std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    for (int n = 2; exists(name) || exists(name + "-wal") || exists(name + "-shm"); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

// Runs a statement to its end; each row's first column goes to `row`.
template <class OnRow>
int runAll(sqlite3* db, const char* sql, OnRow row) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) row(statement);
    }
    sqlite3_finalize(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

void put(MemoryStore& memory, const std::string& key, const MemoryStore::Value& value) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) memory.setInt(key, *i);
    else if (const auto* f = std::get_if<float>(&value)) memory.setFloat(key, *f);
    else memory.setString(key, std::get<std::string>(value));
}

int run(sqlite3* db, const char* sql) {
    return runAll(db, sql, [](sqlite3_stmt*) {});
}

}  // namespace

SqliteStore::SqliteStore(std::string path, Log log) : path_(std::move(path)), log_(std::move(log)) {
    if (path_.empty()) {
        log_("store: no data folder is known; settings are kept in memory for this run");
        return;
    }
    std::string why;
    if (!createParentFolders(path_, why)) {
        log_("store: " + why + "; settings are kept in memory for this run");
        return;
    }
    OpenResult result = openFile(why);
    if (result == OpenResult::Damaged) {
        const std::string damage = why;
        if (!moveAside()) {
            log_("store: " + path_ + " is damaged (" + damage + ") and cannot be moved aside (" +
                 std::strerror(errno) + "); settings are kept in memory for this run");
            return;
        }
        result = openFile(why);
        if (result == OpenResult::Open)
            log_("store: " + path_ + " was damaged (" + damage + "); moved it to " + movedAsideTo_ +
                 " and started a fresh store");
        else
            log_("store: " + path_ + " was damaged (" + damage + ") and moved to " + movedAsideTo_ +
                 ", but a fresh store cannot be made (" + why + "); settings are kept in memory for this run");
    } else if (result == OpenResult::Unusable) {
        log_("store: cannot use " + path_ + " (" + why + "); settings are kept in memory for this run");
    }
}

SqliteStore::~SqliteStore() { close(); }

void SqliteStore::close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqliteStore::OpenResult SqliteStore::openFile(std::string& why) {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](OpenResult result) {
        why = describe(db, code);
        sqlite3_close_v2(db);
        return result;
    };
    if (code != SQLITE_OK) return fail(OpenResult::Unusable);
    sqlite3_extended_result_codes(db, 1);
    // Until the file proves healthy, closing must not fold its -wal into it
    // and delete the -wal: those may be the player's latest writes.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    // The first statements read the header: a file that is no database fails here.
    bool healthy = true;
    std::string verdict;
    code = runAll(db, "PRAGMA quick_check", [&](sqlite3_stmt* row) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        if (!text || std::strcmp(text, "ok") != 0) {
            healthy = false;
            if (verdict.empty() && text) verdict = text;
        }
    });
    if (code != SQLITE_OK) return fail(isDamage(code) ? OpenResult::Damaged : OpenResult::Unusable);
    if (!healthy) {
        why = "integrity check failed: " + verdict;
        sqlite3_close_v2(db);
        return OpenResult::Damaged;
    }
    // A write-protected file opens for reading only: its values still serve this run.
    const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
    if (!readOnly)
        for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kCreateTable}) {
            code = run(db, sql);
            if (code != SQLITE_OK) return fail(isDamage(code) ? OpenResult::Damaged : OpenResult::Unusable);
        }

    // What the file holds becomes the memory copy; rows of an unknown kind
    // or a value of the wrong type read as absent.
    MemoryStore loaded;
    code = runAll(db, kSelectAll, [&](sqlite3_stmt* row) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        if (!keyText) return;
        const std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        const int kind = sqlite3_column_int(row, 1);
        const int type = sqlite3_column_type(row, 2);
        if (kind == kKindInt && type == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
                loaded.setInt(key, static_cast<std::int32_t>(value));
        } else if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            loaded.setFloat(key, static_cast<float>(sqlite3_column_double(row, 2)));
        } else if (kind == kKindString && type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            loaded.setString(key, std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 2))));
        }
    });
    if (code != SQLITE_OK) return fail(isDamage(code) ? OpenResult::Damaged : OpenResult::Unusable);
    if (readOnly) {
        for (const auto& [key, value] : loaded.values())
            if (!memory_.contains(key)) put(memory_, key, value);
        why = "the file is read-only";
        sqlite3_close_v2(db);
        return OpenResult::Unusable;
    }

    sqlite3_stmt* upsert = nullptr;
    code = sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr);
    if (code != SQLITE_OK) return fail(isDamage(code) ? OpenResult::Damaged : OpenResult::Unusable);

    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    db_ = db;
    upsert_ = upsert;
    // Values this run already holds (written before a damaged file was replaced) win.
    for (const auto& [key, value] : loaded.values())
        if (!memory_.contains(key)) put(memory_, key, value);
    return OpenResult::Open;
}

bool SqliteStore::moveAside() {
    const std::string aside = asideName(path_);
    if (std::rename(path_.c_str(), aside.c_str()) != 0) return false;
    // The journal files belong to the damaged file: they go with it, under
    // the names SQLite pairs with the new main file name.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (exists(path_ + suffix)) std::rename((path_ + suffix).c_str(), (aside + suffix).c_str());
    movedAsideTo_ = aside;
    return true;
}

std::int32_t SqliteStore::getInt(const std::string& key) { return memory_.getInt(key); }
float SqliteStore::getFloat(const std::string& key) { return memory_.getFloat(key); }
std::string SqliteStore::getString(const std::string& key) { return memory_.getString(key); }

void SqliteStore::setInt(const std::string& key, std::int32_t value) { write(key, value); }
void SqliteStore::setFloat(const std::string& key, float value) { write(key, value); }
void SqliteStore::setString(const std::string& key, const std::string& value) { write(key, value); }

void SqliteStore::write(const std::string& key, const MemoryStore::Value& value) {
    put(memory_, key, value);
    if (!db_) return;
    int code = SQLITE_OK;
    if (writeRow(key, value, code)) {
        lastWriteError_ = 0;
        return;
    }
    if (isDamage(code)) recoverFromDamage(describe(db_, code));
    else reportWriteFailure(code, key);
}

bool SqliteStore::writeRow(const std::string& key, const MemoryStore::Value& value, int& code) {
    // The key and value travel as bound parameters: no text of theirs becomes SQL.
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const auto* i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 2, kKindInt);
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(upsert_, 2, kKindFloat);
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_int(upsert_, 2, kKindString);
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
    if (!moveAside()) {
        log_("store: " + path_ + " became damaged (" + damage + ") and cannot be moved aside (" +
             std::strerror(errno) + "); settings are kept in memory for this run");
        return;
    }
    if (openFile(why) != OpenResult::Open) {
        close();
        log_("store: " + path_ + " became damaged (" + damage + ") and was moved to " + movedAsideTo_ +
             ", but a fresh store cannot be made (" + why + "); settings are kept in memory for this run");
        return;
    }
    // Everything known this run goes into the fresh file in one commit.
    int code = run(db_, "BEGIN IMMEDIATE");
    if (code == SQLITE_OK)
        for (const auto& [key, value] : memory_.values()) {
            if (!writeRow(key, value, code)) break;
            code = SQLITE_OK;
        }
    if (code == SQLITE_OK) code = run(db_, "COMMIT");
    if (code != SQLITE_OK) {
        run(db_, "ROLLBACK");
        reportWriteFailure(code, "(all)");
        return;
    }
    log_("store: " + path_ + " became damaged (" + damage + "); moved it to " + movedAsideTo_ +
         " and wrote this run's settings to a fresh store");
}

void SqliteStore::reportWriteFailure(int code, const std::string& key) {
    // A full disk fails every write until space is freed: say so once, not per write.
    if (code == lastWriteError_) return;
    lastWriteError_ = code;
    log_("store: cannot save \"" + key + "\" to " + path_ + " (" + describe(db_, code) +
         "); the value is kept in memory and later writes are tried again");
}

}  // namespace engine::sqlite
