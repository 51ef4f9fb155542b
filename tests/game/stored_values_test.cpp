// Stored limits and best times the game did not write (an edited or damaged
// store): each is read as a sound value, and the stored value is left alone
// until the game writes a new one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "game/time_util.h"
#include "game_fixture.h"
#include "services/stored_keys.h"

namespace quartet::test {
namespace {

constexpr const char* kBestKey = "1TimeRecord2min";

struct StoredCase {
    const char* what;
    std::optional<std::int32_t> time;  // none: "Time" is absent
    std::optional<float> best;         // under the two-minute record key
    // What the round shows after its first two frames; no clock: what it
    // shows with "Time" absent.
    const char* clock;
    bool lostAtOnce;
    const char* record;  // the best time shown
    bool winIsRecord;    // a win after about a second is a new record
};

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

TEST(GameStoredValues, LimitsAndBestTimesOutOfRangeReadAsAbsent) {
    const StoredCase cases[] = {
        // Best times under a two-minute limit.
        {"a best time", 120, 42.5f, "01:59", false, "00:42", true},
        {"a best time that beats any win", 120, 0.5f, "01:59", false, "00:00", false},
        {"the limit itself", 120, 120.0f, "01:59", false, "02:00", true},
        {"the shortest time that shows a millisecond", 120, 0.0005f, "01:59", false, "00:00", false},
        // No round can take these: they read as no record, and a win replaces them.
        {"the smallest positive float", 120, std::numeric_limits<float>::denorm_min(), "01:59", false, "00:00", true},
        {"a trillionth of a trillionth of a microsecond", 120, 1e-30f, "01:59", false, "00:00", true},
        {"less than half a millisecond", 120, 0.0004f, "01:59", false, "00:00", true},
        {"just over the limit", 120, 120.01f, "01:59", false, "00:00", true},
        {"an hour", 120, 3600.0f, "01:59", false, "00:00", true},
        {"the largest float", 120, std::numeric_limits<float>::max(), "01:59", false, "00:00", true},
        {"no record", 120, 0.0f, "01:59", false, "00:00", true},
        {"minus zero", 120, -0.0f, "01:59", false, "00:00", true},
        {"a negative best time", 120, -1.0f, "01:59", false, "00:00", true},
        {"a best time of minus a minute", 120, -60.0f, "01:59", false, "00:00", true},
        {"NaN", 120, kNaN, "01:59", false, "00:00", true},
        {"infinity", 120, kInf, "01:59", false, "00:00", true},
        {"minus infinity", 120, -kInf, "01:59", false, "00:00", true},
        // Limits, with no best time stored.
        {"the longest limit", 300, std::nullopt, "04:59", false, "00:00", true},
        {"the thirty-second limit", 31, std::nullopt, "00:30", false, "00:00", true},
        {"a limit the clock counts but no record has", 45, std::nullopt, "00:44", false, "Record", false},
        {"absent", std::nullopt, std::nullopt, nullptr, true, "Record", false},
        {"zero", 0, std::nullopt, nullptr, true, "Record", false},
        {"just above the longest limit", 301, std::nullopt, nullptr, true, "Record", false},
        {"minus one", -1, std::nullopt, nullptr, true, "Record", false},
        {"the largest integer", kIntMax, std::nullopt, nullptr, true, "Record", false},
        {"the smallest integer", kIntMin, std::nullopt, nullptr, true, "Record", false},
    };
    GameRig absent;
    absent.start({}, -1);
    absent.frames(2);
    const std::string absentClock = absent.clockText();
    ASSERT_TRUE(absent.gamePlay().youLose);

    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameRig rig;
        if (c.time) rig.h.store.setInt("Time", *c.time);
        if (c.best) rig.h.store.setFloat(kBestKey, *c.best);
        rig.start({}, -1);
        rig.frames(2);
        EXPECT_EQ(rig.clockText(), c.clock ? c.clock : absentClock);
        EXPECT_EQ(rig.gamePlay().youLose, c.lostAtOnce);
        EXPECT_EQ(rig.object("Record").get<engine::TextLabel>()->text, c.record);
        // Reading changed nothing in the store.
        if (c.time) {
            EXPECT_EQ(rig.h.store.getInt("Time"), *c.time);
        }
        if (c.best) {
            const float stored = rig.h.store.getFloat(kBestKey);
            EXPECT_TRUE(stored == *c.best || (std::isnan(stored) && std::isnan(*c.best))) << stored;
        }
        // A stored time that cannot count is said once, not every frame.
        const bool counts = !c.best || *c.best == 0.0f || keys::countsAsBestTime(*c.best, 120);
        EXPECT_EQ(rig.h.platform.errors.size(), counts ? 0u : 1u);
        if (c.lostAtOnce) continue;

        rig.runFor(1.0f, engine::Engine::kPhysicsStep);
        rig.arrangeSolved();
        rig.frames(3);
        ASSERT_TRUE(rig.gamePlay().youWin);
        const float t = rig.timer().timespend;
        const auto key = keys::recordKey(GameType::Normal, *c.time);
        EXPECT_EQ(rig.shown("NewRecord"), c.winIsRecord);
        if (c.winIsRecord) {
            EXPECT_EQ(rig.h.store.getFloat(*key), t);
            EXPECT_EQ(rig.object("Record").get<engine::TextLabel>()->text, TimeUtil::SecondsToHMS(t));
        } else if (c.best) {
            EXPECT_EQ(rig.h.store.getFloat(*key), *c.best);
        } else if (!key) {
            EXPECT_EQ(rig.h.store.values().size(), 1u);  // only "Time": no record key applies
        }
    }
}

}  // namespace
}  // namespace quartet::test
