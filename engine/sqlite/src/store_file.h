#pragma once

// What the store asks of one SQLite file: whether it is healthy and ours,
// making it ours, and reading its rows. Private to the store.

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/key_value_store.h"

namespace engine::sqlite::file {

// Kinds as stored in the `kind` column; the order of MemoryStore::Value.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kKindString = 2;

// In the file header, so a file of ours is known for sure ("QRT1").
constexpr std::int32_t kApplicationId = 0x51525431;
// Raised when the table changes shape; a migration keys off it.
constexpr int kFormatVersion = 1;

// SQLite's own text of our table, as it keeps it in the schema.
constexpr const char* kTableSql = "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";

bool isDamage(int code);
std::string describe(sqlite3* db, int code);

// The name to hand SQLite so it is read as a file name and never as a URI:
// a relative "file:..." would otherwise name another file.
std::string plainName(const std::string& path);
// A read-only URI that ignores locks and journals, for a file nothing else
// can open (its folder refuses the shared-memory file).
std::string immutableUri(const std::string& path);

enum class Verdict {
    Ours,      // healthy, with our table
    Empty,     // healthy, holds nothing yet
    Damaged,   // not a database, or fails its integrity check
    Foreign,   // a healthy database that is not ours
    Unusable,  // cannot be read here (permissions, locks, disk)
};

struct Inspection {
    Verdict verdict = Verdict::Unusable;
    std::string why;  // for the log; empty for Ours and Empty
    bool ownId = false;  // the header already carries our application id
};

// Reads the file and its schema; writes nothing.
Inspection inspect(sqlite3* db);

// Turns an Ours or Empty file into a current store of ours: WAL with full
// syncs, our table, our application id and format version.
int adopt(sqlite3* db, const Inspection& inspection);

// Every row of `kv` into `into`; rows of an unknown kind, or a value of the
// wrong type or range (an integer where a float belongs too: the store only
// ever writes a float as one), are left out, named in `skipped`, and so read
// as absent.
int loadValues(sqlite3* db, MemoryStore& into, std::vector<std::string>& skipped);

}  // namespace engine::sqlite::file
