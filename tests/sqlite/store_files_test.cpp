// Store files the store did not make, or cannot write: damaged indexes,
// other programs' databases, read-only folders, names SQLite could misread.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "store_test_support.h"

namespace store_test {
namespace {

constexpr const char* kOurId = "1364350001";  // the store's application id, 0x51525431

int filesNamed(const fs::path& folder, const std::string& part) {
    int n = 0;
    for (auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(part) != std::string::npos) ++n;
    return n;
}

// Makes index entries `a` and `b` point at each other's rows. Both rows must
// have rowids of 2..127 (stored as one byte); the index stays sorted, so only
// a check that compares the index with its table can tell.
void crossIndexEntries(const std::string& file, int rootPage, const std::string& a, char rowA, const std::string& b,
                       char rowB) {
    std::string bytes = readBytes(file);
    const std::size_t page = 4096, begin = (static_cast<std::size_t>(rootPage) - 1) * page;
    ASSERT_LE(begin + page, bytes.size());
    const std::size_t atA = bytes.find(a + rowA, begin), atB = bytes.find(b + rowB, begin);
    ASSERT_LT(atA, begin + page);
    ASSERT_LT(atB, begin + page);
    bytes[atA + a.size()] = rowB;
    bytes[atB + b.size()] = rowA;
    writeBytes(file, bytes);
}

TEST_F(SqliteStoreTest, AFileWhoseIndexDisagreesWithItsTableIsMovedAside) {
    {
        auto store = open();
        store->setFloat("1TimeRecord5min", 42.5f);  // rowid 1
        store->setString("Sounds", "Off");          // rowid 2
        store->setInt("Time", 300);                 // rowid 3
    }
    ASSERT_FALSE(fs::exists(path + "-wal"));  // all of it is in the main file
    const int indexRoot = std::stoi(rawQuery("SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_kv_1'"));
    crossIndexEntries(path, indexRoot, "Sounds", '\x02', "Time", '\x03');
    ASSERT_EQ(rawQuery("PRAGMA quick_check"), "ok");  // the cheap check sees nothing wrong
    const std::string damaged = readBytes(path);

    {
        auto store = open();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("integrity check failed"), std::string::npos) << log[0];
        EXPECT_NE(log[0].find("moved it to"), std::string::npos) << log[0];
        ASSERT_FALSE(store->movedAsideTo().empty());
        EXPECT_EQ(readBytes(store->movedAsideTo()), damaged);
        EXPECT_TRUE(store->durable());
        store->setInt("Time", 60);
    }
    log.clear();
    auto reopened = open();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(reopened->getInt("Time"), 60);
    EXPECT_EQ(rawQuery("PRAGMA integrity_check"), "ok");
}

// A database of another program is never changed and never taken over: it
// is kept aside as it was, and the game starts a store of its own.
TEST_F(SqliteStoreTest, DatabasesThatAreNotOursAreMovedAsideUnchanged) {
    struct Case {
        const char* what;
        const char* sql;
    };
    const std::vector<Case> cases = {
        {"a kv table of another shape", "CREATE TABLE kv (k TEXT, v TEXT); INSERT INTO kv VALUES ('Time', 'soon');"},
        {"a database without our table", "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('hello');"},
        {"our table under another program's id",
         "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
         "INSERT INTO kv VALUES ('Time', 0, 120); PRAGMA application_id = 7;"},
        {"our table with a trigger of someone else's",
         "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
         "CREATE TRIGGER wipe AFTER INSERT ON kv BEGIN DELETE FROM kv; END;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        for (auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
        rawExec(path, c.sql);
        const std::string original = readBytes(path);
        {
            auto store = open();
            ASSERT_EQ(log.size(), 1u);
            EXPECT_NE(log[0].find("is not a store of this game"), std::string::npos) << log[0];
            EXPECT_NE(log[0].find("moved it to"), std::string::npos) << log[0];
            ASSERT_FALSE(store->movedAsideTo().empty());
            EXPECT_EQ(readBytes(store->movedAsideTo()), original);  // not even switched to WAL
            EXPECT_FALSE(fs::exists(store->movedAsideTo() + "-wal"));
            EXPECT_TRUE(store->durable());
            EXPECT_EQ(store->getInt("Time"), 0);
            store->setInt("Time", 180);
        }
        log.clear();
        auto reopened = open();
        EXPECT_TRUE(log.empty()) << log.front();
        EXPECT_EQ(reopened->getInt("Time"), 180);
        EXPECT_EQ(rawQuery("PRAGMA application_id"), kOurId);
        EXPECT_EQ(rawQuery("PRAGMA user_version"), "1");
    }
}

TEST_F(SqliteStoreTest, OurOwnFilesAreRecognisedWithOrWithoutTheirMark) {
    // A store made before files carried the mark: the same table, id 0.
    rawExec(path,
            "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
            "INSERT INTO kv VALUES ('Time', 0, 240), ('1TimeRecord4min', 1, 33.25);");
    {
        auto store = open();
        EXPECT_TRUE(log.empty()) << log.front();
        EXPECT_TRUE(store->movedAsideTo().empty());
        EXPECT_EQ(store->getInt("Time"), 240);
        EXPECT_EQ(store->getFloat("1TimeRecord4min"), 33.25f);
    }
    EXPECT_EQ(rawQuery("PRAGMA application_id"), kOurId);
    EXPECT_EQ(rawQuery("PRAGMA user_version"), "1");
    // Marked, it opens the same way again.
    auto store = open();
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(store->getInt("Time"), 240);
}

// A store made earlier in a folder that is now read-only: its values still
// serve the run, changes stay in memory, and the file is neither changed nor moved.
TEST_F(SqliteStoreTest, AReadOnlyFolderStillGivesItsValuesAndLeavesTheFileIntact) {
    {
        auto store = open();
        store->setInt("Time", 300);
        store->setFloat("2TimeRecord5min", 71.5f);
    }
    const std::string before = readBytes(path);
    chmod(folder.c_str(), 0500);
    if (access(folder.c_str(), W_OK) == 0) GTEST_SKIP() << "permissions do not bind this user (root); run as another user";
    for (const mode_t fileMode : {0600, 0400}) {
        SCOPED_TRACE(fileMode == 0600 ? "a writable file" : "a read-only file");
        log.clear();
        chmod(path.c_str(), fileMode);
        auto store = open();
        EXPECT_FALSE(store->durable());
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("its settings are read"), std::string::npos) << log[0];
        EXPECT_TRUE(store->movedAsideTo().empty());
        EXPECT_EQ(store->getInt("Time"), 300);
        EXPECT_EQ(store->getFloat("2TimeRecord5min"), 71.5f);
        store->setInt("Time", 60);
        EXPECT_EQ(store->getInt("Time"), 60);
        EXPECT_EQ(log.size(), 1u);
        store.reset();
        EXPECT_EQ(readBytes(path), before);
        EXPECT_EQ(filesNamed(folder, "store.db"), 1);
    }
}

// When the damaged file's -wal cannot follow it aside, a fresh store would
// take that -wal as its own: the file stays where it was, paired with its
// -wal, and the run goes on in memory.
TEST_F(SqliteStoreTest, AJournalThatCannotFollowItsFileAsideKeepsBothInPlace) {
    // A file name so long that the aside name just fits and the aside -wal
    // name does not: the second rename fails.
    const std::string name = std::string(255 - std::string(".damaged-20260101-000000").size(), 's');
    path = (folder / name).string();
    writeBytes(path, "player=me\nbest=12.5\n");
    writeBytes(path + "-wal", "the damaged file's journal");
    {
        auto store = open();
        EXPECT_FALSE(store->durable());
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("cannot be moved aside"), std::string::npos) << log[0];
        store->setInt("Time", 120);
        EXPECT_EQ(store->getInt("Time"), 120);
    }
    EXPECT_EQ(readBytes(path), "player=me\nbest=12.5\n");
    EXPECT_EQ(readBytes(path + "-wal"), "the damaged file's journal");
    EXPECT_EQ(filesNamed(folder, ".damaged-"), 0);
}

// The store name is a file name, whatever it looks like.
TEST_F(SqliteStoreTest, AStoreNameIsAlwaysAFileName) {
    struct InFolder {
        fs::path before = fs::current_path();
        explicit InFolder(const fs::path& to) { fs::current_path(to); }
        ~InFolder() { fs::current_path(before); }
    } inFolder(folder);
    {
        auto store = open("file:saved/store.db?mode=memory");
        EXPECT_TRUE(store->durable());
        EXPECT_TRUE(log.empty()) << log.front();
        store->setInt("Time", 240);
    }
    {
        auto store = open("file:saved/store.db?mode=memory");
        EXPECT_EQ(store->getInt("Time"), 240);
    }
    EXPECT_TRUE(fs::exists(folder / "file:saved" / "store.db?mode=memory"));
    EXPECT_FALSE(fs::exists(folder / "saved"));

    // ":memory:" asks for no file at all; the player is told nothing is kept.
    log.clear();
    {
        auto store = open(":memory:");
        EXPECT_FALSE(store->durable());
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("nothing is kept"), std::string::npos) << log[0];
        store->setInt("Time", 60);
        EXPECT_EQ(store->getInt("Time"), 60);
    }
    EXPECT_EQ(filesNamed(folder, "memory:"), 0);
}

}  // namespace
}  // namespace store_test
