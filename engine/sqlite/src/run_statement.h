#pragma once

#include <sqlite3.h>

namespace engine::sqlite {

// Runs a statement to its end, handing each row to `row`. SQLITE_OK when it
// ran through, else the code that stopped it.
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

inline int run(sqlite3* db, const char* sql) {
    return runAll(db, sql, [](sqlite3_stmt*) {});
}

}  // namespace engine::sqlite
