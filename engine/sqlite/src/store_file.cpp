/*
 * Judges an open SQLite database, turns an acceptable one into the store's own format and reads
 * its rows into memory. inspect sorts the database into a Verdict by its health, its application
 * id and its schema; adopt then uses that Inspection to decide how much has to be written.
 * loadValues needs the kv table, so it belongs after both. SQLite result codes travel back to the
 * caller from adopt and loadValues, while inspect folds them into its Verdict by way of isDamage
 * and describe.
 */
#include "store_file.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "run_statement.h"

namespace engine::sqlite::file {
namespace {

// SQLite drops IF NOT EXISTS when it keeps this statement in the schema. The rest must match
// kTableSql character for character, or inspect would call a file made here Foreign.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

Inspection verdict(Verdict v, std::string why = {}) {
    Inspection result;
    result.verdict = v;
    result.why = std::move(why);
    return result;
}

// A busy lock or a refused permission ends as Unusable, so a file that may be healthy is not
// reported as damaged.
Inspection failed(sqlite3* db, int code) {
    return verdict(isDamage(code) ? Verdict::Damaged : Verdict::Unusable, describe(db, code));
}

std::string text(sqlite3_stmt* row, int column) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    // SQL NULL gives a null pointer and becomes an empty string. The length is asked after the
    // text, since fetching the text may convert the value; using it keeps text with a zero byte
    // inside whole.
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

}  // namespace

bool isDamage(int code) {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, or
    // 0x30B, and 0x0B is SQLITE_CORRUPT.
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

std::string plainName(const std::string& path) {
    // An absolute path cannot start with "file:", and an empty one must not become "./", which
    // names a folder.
    if (path.empty() || path.front() == '/') return path;
    return "./" + path;
}

std::string immutableUri(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : plainName(path)) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || std::strchr("/-._~", byte) != nullptr;
        // strchr also finds the string's closing zero, so byte 0 would pass as plain without the
        // second test.
        if (plain && byte != 0) {
            uri += c;
        } else {
            // A question mark, 0x3F, becomes %3F and so cannot begin the query part early.
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xF];
        }
    }
    return uri + "?immutable=1";
}

Inspection inspect(sqlite3* db) {
    // The first statement reads the header: a file that is no database fails here.
    // The full check also compares every index with its table; a damaged index
    // would send a write to the wrong row.
    bool healthy = true;
    std::string finding;
    int code = runAll(db, "PRAGMA integrity_check", [&](sqlite3_stmt* row) {
        const std::string line = text(row, 0);
        if (line != "ok") {
            healthy = false;
            if (finding.empty()) finding = line;
        }
    });
    if (code != SQLITE_OK) return failed(db, code);
    if (!healthy) return verdict(Verdict::Damaged, "integrity check failed: " + finding);

    std::int64_t applicationId = 0;
    code = runAll(db, "PRAGMA application_id", [&](sqlite3_stmt* row) { applicationId = sqlite3_column_int64(row, 0); });
    if (code != SQLITE_OK) return failed(db, code);
    // Zero is what a database has when no id was ever set, so the schema below has to decide.
    if (applicationId != 0 && applicationId != kApplicationId)
        return verdict(Verdict::Foreign, "it belongs to another program (application id " +
                                             std::to_string(applicationId) + ")");

    int objects = 0;
    bool ourTable = false, otherTable = false, otherObject = false;
    code = runAll(db, "SELECT type, name, tbl_name, sql FROM sqlite_master", [&](sqlite3_stmt* row) {
        ++objects;
        const std::string type = text(row, 0), name = text(row, 1), table = text(row, 2), sql = text(row, 3);
        if (type == "table" && name == "kv") {
            ourTable = sql == kTableSql;
            otherTable = otherTable || !ourTable;
        } else if (type == "table") {
            // SQLite creates this index by itself for the TEXT primary key, so it counts as part
            // of our table.
            otherTable = true;
        } else if (!(type == "index" && name == "sqlite_autoindex_kv_1" && table == "kv")) {
            otherObject = true;
        }
    });
    if (code != SQLITE_OK) return failed(db, code);

    Inspection result;
    // The Foreign branches replace the whole result, so ownId survives just for Empty and Ours.
    result.ownId = applicationId == kApplicationId;
    if (objects == 0) {
        result.verdict = Verdict::Empty;
    } else if (!ourTable) {
        result = verdict(Verdict::Foreign, otherTable ? "its tables are not ours" : "it holds no table of ours");
    } else if (otherTable || otherObject) {
        result = verdict(Verdict::Foreign, "it holds tables or triggers besides ours");
    } else {
        result.verdict = Verdict::Ours;
    }
    return result;
}

int adopt(sqlite3* db, const Inspection& inspection) {
    // Neither setting can be changed inside a transaction, so both come before BEGIN. The
    // synchronous level belongs to the connection and not to the file, so it is set even when the
    // file is already ours.
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"})
        if (const int code = run(db, sql); code != SQLITE_OK) return code;
    if (inspection.verdict == Verdict::Ours && inspection.ownId) return SQLITE_OK;
    // One commit: a file has either all of it or none.
    const std::string mark = "PRAGMA application_id=" + std::to_string(kApplicationId);
    const std::string version = "PRAGMA user_version=" + std::to_string(kFormatVersion);
    // IMMEDIATE takes the write lock now, so a competing writer is met here and not halfway
    // through.
    int code = run(db, "BEGIN IMMEDIATE");
    // For an Ours file that lacks the id this changes nothing, and its rows stay.
    if (code == SQLITE_OK) code = run(db, kCreateTable);
    if (code == SQLITE_OK) code = run(db, mark.c_str());
    if (code == SQLITE_OK) code = run(db, version.c_str());
    if (code == SQLITE_OK) code = run(db, "COMMIT");
    // code keeps the first failure; the result of ROLLBACK is ignored, as it fails when no
    // transaction was opened.
    if (code != SQLITE_OK) run(db, "ROLLBACK");
    return code;
}

int loadValues(sqlite3* db, MemoryStore& into, std::vector<std::string>& skipped) {
    return runAll(db, "SELECT key, kind, value FROM kv", [&](sqlite3_stmt* row) {
        if (sqlite3_column_type(row, 0) == SQLITE_NULL) return;
        const std::string key = text(row, 0);
        const int kind = sqlite3_column_int(row, 1);
        // The value column has no declared type, so SQLite keeps the storage class each value was
        // written with, and it can be checked against kind.
        const int type = sqlite3_column_type(row, 2);
        bool taken = false;
        if (kind == kKindInt && type == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(row, 2);
            // 2147483648 is one too many for 32 bits and is skipped, not wrapped to a negative
            // number.
            taken = value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
            if (taken) into.setInt(key, static_cast<std::int32_t>(value));
        } else if (kind == kKindFloat && type == SQLITE_FLOAT) {
            // Beyond a float's range the narrowing is undefined; NaN and infinities carry over.
            const double value = sqlite3_column_double(row, 2);
            // 1e39 is beyond the largest float, about 3.4e38, and is skipped; infinity is beyond
            // it too but passes by the second test.
            taken = !(std::fabs(value) > std::numeric_limits<float>::max()) || std::isinf(value);
            if (taken) into.setFloat(key, static_cast<float>(value));
        } else if (kind == kKindString && type == SQLITE_TEXT) {
            into.setString(key, text(row, 2));
            taken = true;
        }
        if (!taken) skipped.push_back(key);
    });
}

}  // namespace engine::sqlite::file
