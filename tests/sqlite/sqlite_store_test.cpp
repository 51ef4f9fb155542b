/*
 * Drives the SQLite-backed key-value store through a fixture, checking it from outside with raw
 * queries, file bytes and the collected log lines. Tests that care about persistence write in an
 * inner scope, so the first store is destroyed, then open a second one to see what reached the
 * disk. The others cover files SQLite cannot use, folders that do not exist yet and places where
 * nothing can be written.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "store_test_support.h"

namespace store_test {
namespace {

TEST_F(SqliteStoreTest, ValuesSurviveReopenAndAreCommittedWhenTheWriteReturns) {
    {
        auto store = open();
        ASSERT_TRUE(store->durable());
        store->setInt("Time", 180);
        // The smallest int, written as a subtraction because 2147483648 does not fit an int and
        // negating it would give a wider type.
        store->setInt("Lowest", -2147483647 - 1);
        store->setFloat("0TimeRecord60", 47.123456f);
        // Just under the smallest normal float, about 1.18e-38, so a subnormal value has to come
        // back unchanged too.
        store->setFloat("Tiny", 1.0e-38f);
        store->setString("Name", "Grüße \"quoted\" 'single'");
        store->setString("Empty", "");
        // Another connection sees each write at once: nothing waits in a buffer.
        EXPECT_EQ(rawValue("Time"), "180");
        EXPECT_EQ(rawValue("Name"), "Grüße \"quoted\" 'single'");
        EXPECT_EQ(rawQuery("PRAGMA journal_mode"), "wal");
        store->setInt("Time", 31);  // an overwrite replaces the row
        EXPECT_EQ(rawValue("Time"), "31");
    }
    auto store = open();
    EXPECT_TRUE(store->durable());
    EXPECT_EQ(store->getInt("Time"), 31);
    EXPECT_EQ(store->getInt("Lowest"), -2147483647 - 1);
    EXPECT_EQ(store->getFloat("0TimeRecord60"), 47.123456f);  // exact: a float fits a double
    EXPECT_EQ(store->getFloat("Tiny"), 1.0e-38f);
    EXPECT_EQ(store->getString("Name"), "Grüße \"quoted\" 'single'");
    EXPECT_EQ(store->getString("Empty"), "");
    // Seven writes leave six rows, because Time was written twice under one key.
    EXPECT_EQ(rawQuery("SELECT count(*) FROM kv"), "6");
    // The message is evaluated only when the expectation fails, so front() is not reached on an
    // empty log.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(SqliteStoreTest, KindsAndDefaultsMatchTheMemoryStore) {
    // The same script on both stores, read before and after a reopen.
    auto script = [](engine::KeyValueStore& s) {
        s.setInt("i", 7);
        s.setFloat("f", 2.5f);
        s.setString("s", "text");
        // One key written as two kinds in turn, to compare how the stores treat the change.
        s.setInt("changes", 3);
        s.setString("changes", "now text");
    };
    // Asks for each key as int, float and string, so mismatched kinds and a key never written are
    // compared as well.
    auto reads = [](engine::KeyValueStore& s) {
        std::vector<std::string> out;
        for (const char* key : {"i", "f", "s", "changes", "absent"})
            out.push_back(std::to_string(s.getInt(key)) + "|" + std::to_string(s.getFloat(key)) + "|" + s.getString(key));
        return out;
    };
    engine::MemoryStore memory;
    script(memory);
    const auto expected = reads(memory);
    EXPECT_EQ(expected[0], "7|0.000000|");  // another kind reads as its default
    {
        auto store = open();
        script(*store);
        EXPECT_EQ(reads(*store), expected);
    }
    auto store = open();
    EXPECT_EQ(reads(*store), expected);
}

TEST_F(SqliteStoreTest, KeysAreDataNeverSql) {
    // The explicit length of 10 keeps the zero byte and the six characters after it; from the
    // literal alone the string would end at "nul".
    const std::vector<std::string> keys = {
        "x'); DROP TABLE kv; --", "\" OR 1=1 --", "'", "key = ?1", "", std::string("nul\0inside", 10), "Time",
    };
    {
        auto store = open();
        // Counting from 100 gives each key its own value, none equal to the 0 that an absent key
        // reads as.
        for (std::size_t i = 0; i < keys.size(); ++i) store->setInt(keys[i], static_cast<int>(i) + 100);
    }
    auto store = open();
    for (std::size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(store->getInt(keys[i]), static_cast<int>(i) + 100) << keys[i];
    EXPECT_EQ(rawQuery("SELECT count(*) FROM kv"), std::to_string(keys.size()));
    EXPECT_EQ(store->getInt("nul"), 0);  // the key is not cut at its zero byte
}

// Each damaged file is moved aside byte for byte with its journal files, and
// a working store takes its place.
TEST_F(SqliteStoreTest, DamagedFilesAreMovedAsideAndAFreshStoreIsMade) {
    // A real store with enough rows to span many pages.
    {
        auto store = open();
        for (int i = 0; i < 400; ++i) store->setString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
    }
    // Read after the store has closed: while it is open in WAL mode, recent rows may still be only
    // in the journal file.
    const std::string database = readBytes(path);
    // 16384 is 4 * 4096, so the overwrite of bytes 12288 to 16383 below stays inside the string.
    ASSERT_GT(database.size(), 16384u);
    std::string pageDamaged = database;
    for (std::size_t at = 4096 * 3; at < 4096 * 4; ++at) pageDamaged[at] = static_cast<char>(0x5A);

    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"a text file", "player=me\nbest=12.5\n"},
        {"a truncated database", database.substr(0, database.size() / 2)},
        {"a database with a damaged page", pageDamaged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        fs::remove(path);
        writeBytes(path, c.bytes);
        writeBytes(path + "-wal", "stale wal");
        writeBytes(path + "-shm", "stale shm");
        {
            auto store = open();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_NE(log[0].find("moved it to"), std::string::npos) << log[0];
            EXPECT_TRUE(store->durable());
            ASSERT_FALSE(store->movedAsideTo().empty());
            EXPECT_EQ(readBytes(store->movedAsideTo()), c.bytes);
            EXPECT_EQ(readBytes(store->movedAsideTo() + "-wal"), "stale wal");
            EXPECT_TRUE(fs::exists(store->movedAsideTo() + "-shm"));  // an index SQLite rebuilds
            // The original database held key1, so an empty answer shows that no old rows were
            // carried over.
            EXPECT_EQ(store->getString("key1"), "");
            store->setInt("Time", 120);
        }
        // The second open must log nothing: the replacement is itself a readable database and
        // keeps what was written to it.
        log.clear();
        auto reopened = open();
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(reopened->getInt("Time"), 120);
    }
    // Every damaged file is still there, none overwritten by the next.
    int aside = 0;
    for (auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The journal files moved along carry the same marker in their names, so they are left out
        // to count one file per case.
        const bool journal = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.find(".damaged-") != std::string::npos && !journal) ++aside;
    }
    EXPECT_EQ(aside, 3);
}

TEST_F(SqliteStoreTest, AZeroLengthFileIsAnEmptyStore) {
    // SQLite takes a zero-length file as a new, empty database, so unlike the damaged files it
    // stays where it is.
    writeBytes(path, "");
    auto store = open();
    EXPECT_TRUE(store->durable());
    EXPECT_TRUE(store->movedAsideTo().empty());
    EXPECT_TRUE(log.empty());
    store->setFloat("1TimeRecord120", 99.5f);
    EXPECT_EQ(rawValue("1TimeRecord120"), "99.5");
}

TEST_F(SqliteStoreTest, TheFolderIsCreated) {
    // Two folder levels are missing, so creating just the innermost one would not be enough.
    path = (folder / "a" / "b" / "store.db").string();
    auto store = open();
    EXPECT_TRUE(store->durable());
    store->setInt("Sounds", 1);
    EXPECT_EQ(rawValue("Sounds"), "1");
}

// Where no file can be written the game still runs, in memory, with one log line.
TEST_F(SqliteStoreTest, UnusableLocationsFallBackToMemory) {
    writeBytes(folder / "plain-file", "x");
    fs::create_directory(folder / "locked");
    // Mode 0500 denies the owner writing but keeps search permission, which the fs::exists check
    // at the end needs to look inside.
    chmod((folder / "locked").c_str(), 0500);
    const bool permissionsBind = access((folder / "locked").c_str(), W_OK) != 0;  // not for root

    struct Case {
        const char* what;
        std::string at;
        bool needsPermissions;
    };
    // The first case fails for any user, since a path cannot lead through a plain file; the second
    // depends on permissions being enforced.
    const std::vector<Case> cases = {
        {"a folder that is a file", (folder / "plain-file" / "store.db").string(), false},
        {"a read-only folder", (folder / "locked" / "store.db").string(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsPermissions && !permissionsBind) {
            std::printf("[ note ] %s: skipped, permissions do not bind this user\n", c.what);
            continue;
        }
        log.clear();
        auto store = open(c.at);
        EXPECT_FALSE(store->durable());
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("kept in memory"), std::string::npos) << log[0];
        store->setInt("Time", 240);
        store->setString("UnlockColors", "yes");
        EXPECT_EQ(store->getInt("Time"), 240);
        EXPECT_EQ(store->getString("UnlockColors"), "yes");
        // Still the one line from opening: writes and reads in memory add no further messages.
        EXPECT_EQ(log.size(), 1u);
        EXPECT_FALSE(fs::exists(c.at));
    }
}

}  // namespace
}  // namespace store_test
