/*
 * Runs the automatic player through whole rounds on a headless engine and checks what it reports
 * of each. The caller drives it: beforeFrame() acts on the pointer side, then the harness runs the
 * frame, until finished(). Reports arrive through a callback, one a round, and the same report
 * type is then filled by hand to pin down the text describe() makes of it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bot/autoplay.h"
#include "build_settings.h"
#include "engine/headless/harness.h"
#include "scenes/all_scenes.h"
#include "services/stored_keys.h"

namespace quartet::bot {
namespace {

// From the menu, round after round, as a player would: the locked colour
// mode is passed over until wins in the others unlock it, then played.
TEST(Autoplay, PlaysRoundsFromTheMenuAndUnlocksTheColourMode) {
    engine::headless::Harness h(77);
    h.platform.recordShareClass(build::kShareClass);
    registerScenes(h.engine);
    h.load(0);
    std::vector<RoundReport> reports;
    Autoplay::Settings settings;
    settings.rounds = 5;
    Autoplay autoplay(h.engine, settings, [&](const RoundReport& r) { reports.push_back(r); });
    // 60 * 60 * 30 = 108000 frames, half an hour at 60 a second, bounds a run that never finishes.
    for (int frame = 0; frame < 60 * 60 * 30 && !autoplay.finished(); ++frame) {
        autoplay.beforeFrame();
        h.frame();
    }
    ASSERT_TRUE(autoplay.finished());
    EXPECT_EQ(autoplay.failure(), "");
    ASSERT_EQ(reports.size(), 5u);
    // Colors follows Normal in the carousel: it is skipped after round 1 and open after round 4.
    const GameType expected[] = {GameType::Normal, GameType::Colors2, GameType::Math, GameType::Normal,
                                 GameType::Colors};
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const RoundReport& r = reports[i];
        EXPECT_EQ(r.round, static_cast<int>(i) + 1);
        EXPECT_EQ(r.mode, expected[i]) << "round " << r.round;
        EXPECT_TRUE(r.won) << describe(r);
        EXPECT_GE(r.limit, 60);
        EXPECT_LE(r.limit, 300);
        EXPECT_GT(r.record, 0.0f);
        EXPECT_LE(r.record, r.seconds) << "the record is the best time so far";
    }
    EXPECT_EQ(h.store.getString(keys::kIsUnlocked1), "yes");
    EXPECT_EQ(h.scene().buildIndex(), 0) << "back in the menu";
    // front() is evaluated only when the check fails, so never on an empty list.
    EXPECT_TRUE(h.platform.errors.empty()) << h.platform.errors.front();
}

TEST(Autoplay, DescribesARoundOnOneLine) {
    RoundReport r;
    r.round = 2;
    r.mode = GameType::Colors2;
    r.limit = 180;
    r.won = true;
    r.seconds = 14.25f;
    r.record = 12.5f;
    r.moves = 17;
    EXPECT_EQ(describe(r), "round 2: Colors2, limit 3 min, won in 00:14 (14.2 s, 17 moves), record 00:12");
    r.won = false;
    r.record = 0.0f;
    r.limit = 31;
    // A record of 0 reads as none, and the stored limit 31 as 30 sec.
    EXPECT_EQ(describe(r), "round 2: Colors2, limit 30 sec, lost at 00:14 (14.2 s, 17 moves), record none");
    r.par = 15;
    r.parProven = true;
    EXPECT_EQ(describe(r), "round 2: Colors2, limit 30 sec, lost at 00:14 (14.2 s, 17 moves, par 15), record none");
    r.parProven = false;
    EXPECT_EQ(describe(r),
              "round 2: Colors2, limit 30 sec, lost at 00:14 (14.2 s, 17 moves, best known 15), record none");
}

}  // namespace
}  // namespace quartet::bot
