/*
 * Wins rounds on a headless rig and reads back what they leave in the store and on the record
 * labels. The store outlives a restart of the same rig, so one test can play several rounds
 * against each other, while a fresh rig begins with no record. The last two tests win nothing:
 * they check what a limit puts on the display and how seconds become text.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/time_util.h"
#include "game_fixture.h"
#include "services/stored_keys.h"

namespace quartet::test {
namespace {

// Plays a round that is won after about `seconds` of running time.
float winRound(GameRig& rig, const FixtureOptions& options, int limit, float seconds) {
    rig.start(options, limit);
    rig.h.runFor(seconds, engine::Engine::kPhysicsStep);
    rig.arrangeSolved();
    EXPECT_TRUE(rig.gamePlay().youWin);
    // The round gets three more frames after the win before callers read the labels and the store;
    // the clock has stopped, so the returned time is the winning one.
    rig.frames(3);
    return rig.timer().timespend;
}

// The time goes through the same formatter the game uses, so a formatting error would not show
// here; the SecondsToHMS test covers that.
std::string newRecordText(float t) {
    return "<color=#1ABFDF>New Record</color> <color=#EEC500>" + TimeUtil::SecondsToHMS(t) + "</color>";
}

// The label is used without a check, so the named object must exist and carry a TextLabel.
std::string text(const GameRig& rig, const std::string& name) { return rig.object(name).get<engine::TextLabel>()->text; }

TEST(GameRecords, FirstFasterAndSlowerWins) {
    GameRig rig;
    const std::string key = "1TimeRecord2min";

    const float first = winRound(rig, {}, 120, 3.0f);
    EXPECT_EQ(rig.h.store.getFloat(key), first);
    EXPECT_TRUE(rig.shown("NewRecord"));
    EXPECT_EQ(text(rig, "NewRecord"), newRecordText(first));
    EXPECT_EQ(text(rig, "Record"), "00:03");

    const float faster = winRound(rig, {}, 120, 1.0f);
    // Without this guard the checks below could pass or fail for the wrong reason, since only a
    // shorter time replaces the record.
    ASSERT_LT(faster, first);
    EXPECT_EQ(rig.h.store.getFloat(key), faster);
    EXPECT_TRUE(rig.shown("NewRecord"));
    EXPECT_EQ(text(rig, "NewRecord"), newRecordText(faster));
    EXPECT_EQ(text(rig, "Record"), "00:01");

    // Written out instead of calling winRound, because the label has to be switched on between the
    // start and the win.
    rig.start({}, 120);
    rig.object("NewRecord").setActive(true);  // whatever the scene showed before
    rig.h.runFor(5.0f, engine::Engine::kPhysicsStep);
    rig.arrangeSolved();
    rig.frames(3);
    EXPECT_FALSE(rig.shown("NewRecord"));
    EXPECT_EQ(rig.h.store.getFloat(key), faster);
    EXPECT_EQ(text(rig, "Record"), "00:01");
}

TEST(GameRecords, AWinInExactlyTheStoredTimeChangesNothing) {
    // Two engines with one seed play the same round to the same time.
    GameRig a(11);
    // This time becomes the stored record of the second rig. That rig must run the same steps as
    // winRound, or the two times drift apart and the tie is lost.
    const float t = winRound(a, {}, 60, 2.0f);
    // Both states are needed: true shows that a tie does not hide the label as a slower win does,
    // false that it does not show it as a faster one does.
    for (bool shownBefore : {true, false}) {
        GameRig b(11);
        b.h.store.setFloat("1TimeRecord1min", t);
        b.start({}, 60);
        b.object("NewRecord").setActive(shownBefore);
        b.object("NewRecord").get<engine::TextLabel>()->text = "as the scene had it";
        b.h.runFor(2.0f, engine::Engine::kPhysicsStep);
        b.arrangeSolved();
        b.frames(3);
        ASSERT_EQ(b.timer().timespend, t);
        EXPECT_EQ(b.shown("NewRecord"), shownBefore);
        EXPECT_EQ(text(b, "NewRecord"), "as the scene had it");
        EXPECT_EQ(b.h.store.getFloat("1TimeRecord1min"), t);
    }
}

TEST(GameRecords, EveryModeAndLimitHasItsOwnKeyAndKeepsItsBest) {
    for (GameType mode : {GameType::Normal, GameType::Colors, GameType::Colors2, GameType::Math})
        for (int limit : keys::kLimits) {
            const std::string key = *keys::recordKey(mode, limit);
            SCOPED_TRACE(key);
            GameRig first;
            const float t = winRound(first, {.mode = mode}, limit, 1.0f);
            std::set<std::string> written;
            for (const auto& [k, v] : first.h.store.values()) written.insert(k);
            // Comparing the whole set of names catches a record written under the key of another
            // mode or limit; Time holds the chosen limit.
            EXPECT_EQ(written, (std::set<std::string>{"Time", key}));
            EXPECT_EQ(first.h.store.getFloat(key), t);

            GameRig slower;
            // Half a second beats a round of about one second, so this win must leave the record
            // alone.
            slower.h.store.setFloat(key, 0.5f);
            winRound(slower, {.mode = mode}, limit, 1.0f);
            EXPECT_EQ(slower.h.store.getFloat(key), 0.5f);
            EXPECT_FALSE(slower.shown("NewRecord"));
            EXPECT_EQ(slower.h.store.values().size(), 2u);
        }
}

struct DisplayCase {
    int limit;
    const char* caption;  // null: the caption is left as the scene has it
};

TEST(GameRecords, TheDisplayFollowsTheLimit) {
    const DisplayCase cases[] = {{300, "Time 5 min"}, {240, "Time 4 min"}, {180, "Time 3 min"}, {120, "Time 2 min"},
                                 {60, "Time 1 min"},  {31, nullptr},       {0, nullptr}};
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(c.limit);
        GameRig rig;
        // The Colors2 record of this limit (a time every limit allows), and a decoy of another mode.
        if (auto key = keys::recordKey(GameType::Colors2, c.limit)) rig.h.store.setFloat(*key, 25.4f);
        // Read by mistake, this record would show as 00:12 instead of 00:25.
        if (auto key = keys::recordKey(GameType::Math, c.limit)) rig.h.store.setFloat(*key, 12.0f);
        rig.start({.mode = GameType::Colors2}, c.limit);
        rig.frames(2);
        const bool thirty = c.limit == 31;
        const bool known = c.limit != 0;
        EXPECT_EQ(text(rig, "Record"), known ? "00:25" : "Record");
        EXPECT_EQ(text(rig, "TimeMinCaption"), c.caption ? c.caption : "TimeMinCaption");
        EXPECT_EQ(rig.shown("TimeMin"), !thirty);
        // Limit 0 matches no row, so nothing is switched and both objects stay on; a known limit
        // leaves just one of the two.
        EXPECT_EQ(rig.shown("ProTimeMin"), thirty || !known);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(rig.shown("Time30s" + std::to_string(i)), thirty);
            EXPECT_EQ(rig.shown("TimeNo30s" + std::to_string(i)), !thirty);
        }
    }
    // A known limit with no record yet shows zero time, unlike an unknown limit, which leaves the
    // label's text alone.
    GameRig none;
    none.start({}, 180);
    none.frame();
    EXPECT_EQ(text(none, "Record"), "00:00");
}

// The cases fix rounding to the millisecond before the fraction is cut: 9.9994 becomes 9.999 and
// shows 00:09, while 9.9996 becomes 10.000 and shows 00:10. Whole hours are dropped, so 3725
// seconds, or 1:02:05, shows 02:05.
TEST(GameRecords, SecondsToHMS) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {{0.0f, "00:00"},    {12.7f, "00:12"},   {9.9994f, "00:09"}, {9.9996f, "00:10"},
                 {59.5f, "00:59"},   {59.9994f, "00:59"}, {59.9995f, "01:00"}, {61.2f, "01:01"},
                 {299.9f, "04:59"},  {300.0f, "05:00"},  {3725.0f, "02:05"}, {3600.0f, "00:00"}};
    for (const auto& c : cases) EXPECT_EQ(TimeUtil::SecondsToHMS(c.seconds), c.text) << c.seconds;
}

}  // namespace
}  // namespace quartet::test
