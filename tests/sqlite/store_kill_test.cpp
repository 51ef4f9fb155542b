// A writer killed with SIGKILL at random moments loses no acknowledged write.
// QUARTET_STORE_KILLS sets how many kills (30 by default; `make soak` asks
// for more), QUARTET_STORE_KILL_SEED replays the moments of an earlier run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "store_test_support.h"

namespace store_test {
namespace {

int envNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// The child: counts up from what the store holds, and after each write has
// returned tells the parent the value it wrote. It never returns.
[[noreturn]] void writeUntilKilled(const std::string& path, int reportTo) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    SqliteStore store(path, [](const std::string&) {});
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (std::int32_t value = store.getInt("Counter") + 1; std::chrono::steady_clock::now() < giveUpAt; ++value) {
        // Other keys change too, so pages split and the -wal is checkpointed now and then.
        store.setString("Note" + std::to_string(value % 40), std::string(static_cast<std::size_t>(value % 300), 'n'));
        store.setInt("Counter", value);
        if (write(reportTo, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) break;
    }
    _exit(0);
}

TEST_F(SqliteStoreTest, AWriterKilledAtRandomLosesNoAcknowledgedWrite) {
    const int kills = envNumber("QUARTET_STORE_KILLS", 30);
    const unsigned seed = static_cast<unsigned>(envNumber("QUARTET_STORE_KILL_SEED", static_cast<int>(std::random_device{}())));
    SCOPED_TRACE("QUARTET_STORE_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    // From the fork: some kills land while the child opens the store.
    std::uniform_int_distribution<int> delayUs(0, 30000);

    std::int32_t acknowledged = 0;
    int killedMidWrite = 0;
    for (int round = 0; round < kills; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            writeUntilKilled(path, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
        std::int32_t reported = 0;
        while (read(pipeEnds[0], &reported, sizeof reported) == static_cast<ssize_t>(sizeof reported))
            acknowledged = reported;
        close(pipeEnds[0]);

        log.clear();
        auto store = open();
        ASSERT_TRUE(log.empty()) << "round " << round << ": " << log.front();
        const std::int32_t found = store->getInt("Counter");
        // The write that was under way may have landed before its report.
        ASSERT_GE(found, acknowledged) << "round " << round << " lost an acknowledged write";
        ASSERT_LE(found, acknowledged + 1) << "round " << round;
        if (found == acknowledged + 1) ++killedMidWrite;
        acknowledged = found;
        store.reset();
        ASSERT_EQ(rawQuery("PRAGMA integrity_check"), "ok") << "round " << round;
    }
    std::printf("[ note ] %d kills, %d writes acknowledged, %d kills between a write landing and its report\n", kills,
                acknowledged, killedMidWrite);
    EXPECT_GT(acknowledged, 0);
}

// The child of the retry case: counts up as above, but another process holds
// the lock much of the time, so many values wait to be written again. Only a
// value the store calls saved is reported as acknowledged (positive); the
// start of each wait is reported too (negative), for the tally.
[[noreturn]] void writeWhileLockedUntilKilled(const std::string& path, int reportTo) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    SqliteStore store(path, [](const std::string&) {});
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool saved = true;
    for (std::int32_t value = store.getInt("Counter") + 1; std::chrono::steady_clock::now() < giveUpAt; ++value) {
        store.setString("Note" + std::to_string(value % 40), std::string(static_cast<std::size_t>(value % 300), 'n'));
        store.setInt("Counter", value);
        if (store.allSaved() || saved) {
            saved = store.allSaved();
            const std::int32_t report = saved ? value : -value;
            if (write(reportTo, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    _exit(0);
}

TEST_F(SqliteStoreTest, AWriterKilledWhileValuesWaitForTheLockLosesNoAcknowledgedWrite) {
    const int kills = envNumber("QUARTET_STORE_KILLS", 30);
    const unsigned seed = static_cast<unsigned>(envNumber("QUARTET_STORE_KILL_SEED", static_cast<int>(std::random_device{}())));
    SCOPED_TRACE("QUARTET_STORE_KILL_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> holdUs(0, 20000), freeUs(0, 8000), phases(1, 6);
    { open()->setInt("Counter", 0); }

    std::int32_t acknowledged = 0;
    int killedWhileWaiting = 0;
    for (int round = 0; round < kills; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            writeWhileLockedUntilKilled(path, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        // Hold and free the lock a few times; the kill comes while it is held.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // The writer takes the lock for a moment per write: ask again soon
        // rather than back off as SQLite's own timeout would.
        sqlite3_busy_handler(
            other,
            [](void*, int tries) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                return tries < 50000 ? 1 : 0;
            },
            nullptr);
        const int count = phases(random);
        for (int phase = 0; phase < count; ++phase) {
            std::this_thread::sleep_for(std::chrono::microseconds(freeUs(random)));
            ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
            std::this_thread::sleep_for(std::chrono::microseconds(holdUs(random)));
            if (phase + 1 < count) sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        }
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        std::int32_t reported = 0, last = 0;
        while (read(pipeEnds[0], &reported, sizeof reported) == static_cast<ssize_t>(sizeof reported)) {
            if (reported > 0) acknowledged = reported;
            last = reported;
        }
        close(pipeEnds[0]);
        if (last < 0) ++killedWhileWaiting;

        log.clear();
        auto store = open();
        ASSERT_TRUE(log.empty()) << "round " << round << ": " << log.front();
        const std::int32_t found = store->getInt("Counter");
        ASSERT_GE(found, acknowledged) << "round " << round << " lost an acknowledged write";
        acknowledged = found;
        store.reset();
        ASSERT_EQ(rawQuery("PRAGMA integrity_check"), "ok") << "round " << round;
    }
    std::printf("[ note ] %d kills, %d of them while values waited for the lock, counter at %d\n", kills,
                killedWhileWaiting, acknowledged);
    EXPECT_GT(killedWhileWaiting, 0) << "no kill came while values waited: the case was not tried";
}

}  // namespace
}  // namespace store_test
