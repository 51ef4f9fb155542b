/*
 * Gives the SQLite store's tests a throwaway folder and two views of one database: through the
 * store itself, and through separate SQLite connections that go round it. SetUp makes the folder
 * before a test's body and TearDown deletes it afterwards. In between, the store and the raw
 * helpers meet at the same file path unless a test names another. Log lines from the stores opened
 * here gather in one vector.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/sqlite/sqlite_store.h"

namespace store_test {

namespace fs = std::filesystem;
using engine::sqlite::SqliteStore;

inline std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A fresh folder per test, and the store's log lines.
class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quartet-store-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X's, so it needs the string's own buffer,
        // and folder can be set only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        path = (folder / "store.db").string();
    }
    void TearDown() override {
        std::error_code ignored;
        // The owner's rights come back before remove_all, which cannot delete entries from a
        // folder its owner may not write to or search.
        for (auto& entry : fs::recursive_directory_iterator(folder, ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(folder, ignored);
    }
    std::unique_ptr<SqliteStore> open(const std::string& at) {
        // The callback holds this fixture's pointer, so a store must not outlive the fixture.
        return std::make_unique<SqliteStore>(at, [this](const std::string& line) { log.push_back(line); });
    }
    std::unique_ptr<SqliteStore> open() { return open(path); }

    // Reads one value with a connection of its own, as another process would.
    std::string rawValue(const std::string& key) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &statement, nullptr), SQLITE_OK);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        // Stays when no row matches, which keeps a missing key apart from a stored empty string.
        std::string value = "<absent>";
        if (sqlite3_step(statement) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // The statement goes first: sqlite3_close refuses to close a connection that still has
        // one.
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return value;
    }
    // Runs statements with a connection of its own that may write.
    void rawExec(const std::string& at, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(at.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }
    std::string rawQuery(const char* sql) { return rawQuery(path, sql); }
    std::string rawQuery(const std::string& at, const char* sql) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(at.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        std::string result;
        // Called once per row; first columns are joined with nothing between them, so rows 1 and 2
        // give "12".
        sqlite3_exec(
            db, sql,
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) += values[0] ? values[0] : "NULL";
                return 0;
            },
            &result, nullptr);
        sqlite3_close(db);
        return result;
    }

    fs::path folder;
    std::string path;
    std::vector<std::string> log;
};

}  // namespace store_test
