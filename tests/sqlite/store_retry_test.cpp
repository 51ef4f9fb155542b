// Writes the file does not take at once (its lock held by another process, a
// full disk) wait and land later; two copies of the game on one file keep the
// better best time.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <thread>

#include "store_test_support.h"

namespace store_test {
namespace {

constexpr const char* kRecord = "1TimeRecord1min";

// Another process's hold on the file's write lock, as a second copy of the
// game or a backup tool would take it.
class LockHolder {
public:
    explicit LockHolder(const std::string& path) {
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~LockHolder() { release(); }
    void release() {
        if (!db_) return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int linesWith(const std::vector<std::string>& log, const std::string& text) {
    int count = 0;
    for (const std::string& line : log) count += line.find(text) != std::string::npos;
    return count;
}

TEST_F(SqliteStoreTest, WritesUnderAHeldLockWaitWithoutStallingAndLandWithTheNextWrite) {
    auto store = open();
    store->setInt("Time", 60);
    ASSERT_TRUE(log.empty());
    LockHolder other(path);

    const auto start = std::chrono::steady_clock::now();
    store->setFloat(kRecord, 9.5f);
    store->setInt("Time", 120);
    // The old store waited two seconds per write for the lock; a frame must not.
    EXPECT_LT(secondsSince(start), 1.0) << "a write waited for the lock";
    EXPECT_EQ(store->getFloat(kRecord), 9.5f) << "the run reads what it wrote";
    EXPECT_FALSE(store->allSaved());
    ASSERT_EQ(log.size(), 1u) << "one line for the whole wait";
    EXPECT_NE(log[0].find("\"1TimeRecord1min\""), std::string::npos) << log[0];
    EXPECT_EQ(rawValue(kRecord), "<absent>");

    other.release();
    store->setString("Sounds", "Off");
    EXPECT_TRUE(store->allSaved());
    EXPECT_EQ(rawValue(kRecord), "9.5") << "the value that waited landed with the next write";
    EXPECT_EQ(rawValue("Time"), "120") << "the latest value of a key that waited";
    EXPECT_EQ(rawValue("Sounds"), "Off");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[1].find("saved"), std::string::npos) << log[1];
    EXPECT_NE(log[1].find("\"1TimeRecord1min\""), std::string::npos) << log[1];
    EXPECT_NE(log[1].find("\"Time\""), std::string::npos) << log[1];

    // A second wait is said again: each run of failures has its line.
    LockHolder again(path);
    store->setInt("Time", 180);
    EXPECT_EQ(linesWith(log, "cannot save"), 2);
}

TEST_F(SqliteStoreTest, WaitingWritesLandAtAQuietMomentOrAtTheEnd) {
    auto store = open();
    {
        LockHolder other(path);
        store->setFloat(kRecord, 7.25f);
        store->retryWrites();
        EXPECT_FALSE(store->allSaved()) << "the lock is still held";
    }
    // Tries are spaced out: the first quiet moment after a second writes it.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    store->retryWrites();
    EXPECT_TRUE(store->allSaved());
    EXPECT_EQ(rawValue(kRecord), "7.25");

    // At the end the store waits for a lock that is let go in time...
    auto holder = std::make_unique<LockHolder>(path);
    store->setFloat(kRecord, 6.5f);
    std::thread release([&holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        holder->release();
    });
    EXPECT_TRUE(store->finishWrites(5.0));
    release.join();
    EXPECT_EQ(rawValue(kRecord), "6.5");

    // ...and, for one that is not, gives up when the time is out and says what is lost.
    LockHolder stuck(path);
    store->setFloat(kRecord, 5.0f);
    store->setInt("Time", 240);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(store->finishWrites(0.4));
    EXPECT_GE(secondsSince(start), 0.35);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("gave up saving \"1TimeRecord1min\", \"Time\""), std::string::npos) << log.back();
    const std::size_t lines = log.size();
    store.reset();
    EXPECT_EQ(log.size(), lines) << "what was lost is said once";
}

TEST_F(SqliteStoreTest, TwoCopiesOnOneFileKeepTheBetterBestTime) {
    struct Case {
        const char* what;
        float first, second;  // the copies' wins, in the order they are written
        float kept;
    };
    const std::vector<Case> cases = {
        {"the later copy is slower", 8.13f, 9.76f, 8.13f},
        {"the later copy is faster", 9.76f, 8.13f, 8.13f},
        {"both win in the same time", 8.5f, 8.5f, 8.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(path);
        fs::remove(path + "-wal");
        fs::remove(path + "-shm");
        // Both read the file before either wins: neither knows the other's record.
        auto early = open();
        auto late = open();
        early->lowerFloat(kRecord, c.first, 0.0005f, 60.0f);
        late->lowerFloat(kRecord, c.second, 0.0005f, 60.0f);
        EXPECT_TRUE(late->allSaved());
        EXPECT_EQ(std::stof(rawValue(kRecord)), c.kept);
        EXPECT_EQ(late->getFloat(kRecord), c.kept) << "the copy shows the better of the two";
    }

    // A record the file holds outside the range that counts is no record to keep.
    rawExec(path, "UPDATE kv SET value = 1e-30 WHERE key = '1TimeRecord1min'");
    auto store = open();
    store->lowerFloat(kRecord, 12.0f, 0.0005f, 60.0f);
    EXPECT_EQ(rawValue(kRecord), "12.0");

    // The comparison is made when the value lands, not when it was first tried.
    auto other = open();
    {
        LockHolder lock(path);
        store->lowerFloat(kRecord, 11.0f, 0.0005f, 60.0f);
        EXPECT_FALSE(store->allSaved());
    }
    other->lowerFloat(kRecord, 10.0f, 0.0005f, 60.0f);
    store->setInt("Time", 60);
    EXPECT_TRUE(store->allSaved());
    EXPECT_EQ(rawValue(kRecord), "10.0");
    EXPECT_EQ(store->getFloat(kRecord), 10.0f);
}

TEST_F(SqliteStoreTest, AFloatRowHoldingAnotherTypeReadsAsAbsentWithOneLine) {
    {
        auto store = open();
        store->setFloat(kRecord, 20.0f);
        store->setFloat("2TimeRecord1min", 30.0f);
    }
    rawExec(path,
            "UPDATE kv SET value = 5 WHERE key = '1TimeRecord1min';"
            "UPDATE kv SET value = 'fast' WHERE key = '2TimeRecord1min';");
    auto store = open();
    EXPECT_EQ(store->getFloat(kRecord), 0.0f) << "an integer is no float this store wrote";
    EXPECT_EQ(store->getFloat("2TimeRecord1min"), 0.0f);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("\"1TimeRecord1min\", \"2TimeRecord1min\""), std::string::npos) << log[0];
    store->setFloat(kRecord, 19.0f);
    EXPECT_EQ(rawValue(kRecord), "19.0");
}

// Something that is not a regular file at the store's path is left as it is:
// no hang on a FIFO, no journal beside a device, nothing made next to it.
TEST_F(SqliteStoreTest, PathsThatAreNotFilesAreRefusedAndLeftAlone) {
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_directory(folder / "folder");
    fs::create_symlink("/dev/null", folder / "null-link");
    fs::create_symlink(folder / "nowhere", folder / "dangling");
    struct Case {
        const char* what;
        std::string at;
    };
    const std::vector<Case> cases = {
        {"a FIFO", (folder / "fifo").string()},
        {"a folder", (folder / "folder").string()},
        {"a link to /dev/null", (folder / "null-link").string()},
        {"the device itself", "/dev/null"},
        {"a link to nothing", (folder / "dangling").string()},
    };
    auto listing = [](const fs::path& where) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(where)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const auto before = listing(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        auto store = open(c.at);
        EXPECT_FALSE(store->durable());
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("not a store file"), std::string::npos) << log[0];
        store->setFloat(kRecord, 9.0f);
        EXPECT_EQ(store->getFloat(kRecord), 9.0f) << "settings are kept in memory";
        EXPECT_TRUE(store->allSaved()) << "nothing waits for a file that is not used";
        store.reset();
        EXPECT_EQ(log.size(), 1u);
        EXPECT_EQ(listing(folder), before);
        for (const char* suffix : {"-journal", "-wal", "-shm"}) EXPECT_FALSE(fs::exists("/dev/null" + std::string(suffix)));
    }
    EXPECT_FALSE(fs::exists(folder / "nowhere")) << "a link to nothing is not followed to make a file";

    // A link to a store file is a store file.
    { open((folder / "real.db").string())->setInt("Time", 60); }
    fs::create_symlink(folder / "real.db", folder / "real-link");
    log.clear();
    auto linked = open((folder / "real-link").string());
    EXPECT_TRUE(linked->durable());
    EXPECT_EQ(linked->getInt("Time"), 60);
    EXPECT_TRUE(log.empty());
}

// A small disk of its own, filled to the last byte. Needs the right to mount.
class FullDiskTest : public SqliteStoreTest {
protected:
    void SetUp() override {
        SqliteStoreTest::SetUp();
        disk = folder / "disk";
        fs::create_directory(disk);
        if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=2m") != 0) {
            mounted = false;
            GTEST_SKIP() << "cannot mount a small tmpfs here (" << std::strerror(errno)
                         << "); the full-disk case needs the right to mount";
        }
        mounted = true;
        path = (disk / "store.db").string();
    }
    void TearDown() override {
        if (mounted) umount2(disk.c_str(), MNT_DETACH);
        SqliteStoreTest::TearDown();
    }
    // Writes until the disk takes no more.
    void fill() {
        std::FILE* filler = std::fopen((disk / "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
        }
        std::fclose(filler);
    }
    void freeSpace() { fs::remove(disk / "filler"); }

    fs::path disk;
    bool mounted = false;
};

TEST_F(FullDiskTest, ARecordWrittenOnAFullDiskIsSavedOnceSpaceReturns) {
    auto store = open();
    store->setInt("Time", 60);
    ASSERT_TRUE(store->allSaved());
    fill();
    // Enough rows that the file must grow, whatever room its -wal had left.
    store->setFloat(kRecord, 9.76f);
    for (int i = 0; i < 40 && store->allSaved(); ++i) store->setString("Note" + std::to_string(i), std::string(2000, 'n'));
    ASSERT_FALSE(store->allSaved()) << "the disk took every write";
    EXPECT_EQ(linesWith(log, "cannot save"), 1) << "one line for the whole wait";
    EXPECT_EQ(store->getFloat(kRecord), 9.76f);

    freeSpace();
    EXPECT_TRUE(store->finishWrites(5.0));
    EXPECT_EQ(linesWith(log, "saved to"), 1);
    store.reset();
    log.clear();
    auto reopened = open();
    EXPECT_EQ(reopened->getFloat(kRecord), 9.76f);
    EXPECT_EQ(reopened->getInt("Time"), 60);
    EXPECT_EQ(rawQuery("PRAGMA integrity_check"), "ok");
}

}  // namespace
}  // namespace store_test
