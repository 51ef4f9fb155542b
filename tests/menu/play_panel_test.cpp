/*
 * Drives the play panel's roulette in a headless harness and checks its captions, ticks, stored
 * time limit and the scene load that ends it. Each test builds a PanelRig, starts a round through
 * PlayButton or steps SelectTime by hand, then compares the caption label, the tick count and the
 * store. The scene loaded at the end holds a reader that notes the stored limit as it is created,
 * which shows the limit was written before the load. Pointers into the menu are good only until
 * that load.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "menu/the_play_buttons.h"
#include "menu_test_support.h"

namespace quartet::test {
namespace {

constexpr int kGameScene = 3;

// The menu scene owns the panel and the buttons, so these raw pointers dangle once the game scene
// has replaced it. The harness outlives both scenes, so tick counts and the store can still be
// read after the load.
struct PanelRig {
    engine::headless::Harness h{11};
    ThePlayButtons* panel = nullptr;
    engine::Button* play = nullptr;
    engine::Button* playPro = nullptr;
    engine::Button* left = nullptr;
    engine::Button* right = nullptr;
    engine::Button* settings = nullptr;

    // `full`: every optional button present.
    explicit PanelRig(bool full = true, float wait = 0.2f) {
        registerReader(h, kGameScene);
        h.build([&](engine::Scene& s) {
            AudioManager& audio = addAudio(s);
            auto& caption = s.create("Caption").add<engine::TextLabel>("Play");
            play = &addButton(s, "Play");
            auto& p = s.create("Panel").add<ThePlayButtons>();
            p.audioManager = &audio;
            p.Time = &caption;
            p.Play = play;
            p.wait = wait;
            p.scene = kGameScene;
            // Without these, the four pointers stay null in the rig and the panel's optional
            // fields keep their defaults, so a test built with `full` false may touch only `play`.
            if (full) {
                playPro = &addButton(s, "PlayPro");
                left = &addButton(s, "Left");
                right = &addButton(s, "Right");
                settings = &addButton(s, "Settings");
                p.PlayPro = playPro;
                p.SelectGameButtons = {left, right};
                p.Settings = settings;
            }
            panel = &p;
        });
    }
    std::string caption() const { return panel->Time->text; }
    int ticks() const { return h.audio.count(kTickClip); }
};

TEST(MenuRoulette, FifteenCaptionsWithATickEachThenTheDrawThenTheLoad) {
    PanelRig rig;
    const int menuIndex = rig.h.scene().buildIndex();
    rig.panel->PlayButton(false);
    // The first caption and its tick come inside the press, before any wait.
    EXPECT_EQ(rig.caption(), "05:00");
    EXPECT_EQ(rig.ticks(), 1);

    // Every caption change, with the scene time at which it was first seen.
    std::vector<std::pair<double, std::string>> shown{{0.0, "05:00"}};
    // Negative means the load has not been seen yet, which also keeps the loop below running.
    double loadSeenAt = -1.0;
    bool timeWrittenEarly = false;
    // The load frees the panel with its scene: the draw is read while the menu is still there.
    int drawn = 0;
    // Sixty frames of 0.1 s make 6 s, enough to pass the load expected at 4.5 s and still end if
    // it never comes.
    for (int frame = 0; frame < 60 && loadSeenAt < 0.0; ++frame) {
        // Read before the frame, because after a load scene() is the new scene and the menu's
        // clock is out of reach.
        const double before = rig.h.scene().time();
        rig.h.frame(0.1f);
        if (rig.h.scene().buildIndex() != menuIndex) {
            loadSeenAt = before + 0.1;
            break;
        }
        drawn = rig.panel->random;
        const double now = rig.h.scene().time();
        // The text alone can miss the settling caption: the fifteenth is "01:00", and a draw of 1
        // settles on "01:00" again. The extra tick then marks it as a new entry.
        if (rig.caption() != shown.back().second || static_cast<int>(shown.size()) < rig.ticks()) {
            shown.emplace_back(now, rig.caption());
            if (shown.size() <= 15 && rig.h.store.contains(keys::kTime)) timeWrittenEarly = true;
        }
    }
    // Fifteen rolling captions and the drawn one. Asserted, since the checks below index up to
    // shown[15].
    ASSERT_EQ(shown.size(), 16u);
    const std::array<const char*, 5> pass = {"05:00", "04:00", "02:00", "03:00", "01:00"};
    for (int k = 0; k < 15; ++k) {
        // The five captions repeat three times, so caption 7 is pass[2], "02:00", due at 1.4 s.
        EXPECT_EQ(shown[k].second, pass[k % 5]) << "caption " << k;
        EXPECT_NEAR(shown[k].first, 0.2 * k, 1e-4) << "caption " << k;
    }
    EXPECT_FALSE(timeWrittenEarly);
    // The settling caption is the drawn one, with one more tick, 3.0 s in.
    EXPECT_NEAR(shown[15].first, 3.0, 1e-4);
    EXPECT_EQ(rig.ticks(), 16);
    const std::map<int, std::pair<std::string, int>> draws = {
        {1, {"01:00", 60}}, {2, {"02:00", 120}}, {3, {"03:00", 180}}, {4, {"04:00", 240}}, {5, {"05:00", 300}}};
    // Stops the test on a draw outside 1 to 5, where at() would throw.
    ASSERT_TRUE(draws.count(drawn)) << drawn;
    EXPECT_EQ(shown[15].second, draws.at(drawn).first);
    EXPECT_EQ(rig.h.store.getInt(keys::kTime), draws.at(drawn).second);
    // 15 x wait + 1.5 s after the press the game scene is there, reading the limit.
    const int stored = rig.h.store.getInt(keys::kTime);
    EXPECT_NEAR(loadSeenAt, 4.5, 1e-4);
    EXPECT_EQ(rig.h.scene().buildIndex(), kGameScene);
    EXPECT_EQ(readerTime(rig.h), stored);
}

TEST(MenuRoulette, OnALoopThatSleepsBetweenCaptionsEachComesAtItsFrame) {
    PanelRig rig;
    const int menuIndex = rig.h.scene().buildIndex();
    rig.panel->PlayButton(false);
    std::vector<std::pair<double, std::string>> shown{{0.0, "05:00"}};
    double loadSeenAt = -1.0;
    // The callback reads the panel only while the menu is the current scene; after the load it
    // returns before reaching the freed pointer.
    const int frames = rig.h.restFor(6.0, [&](double now) {
        if (loadSeenAt >= 0.0) return;
        if (rig.h.scene().buildIndex() != menuIndex) {
            loadSeenAt = now;
            return;
        }
        if (rig.caption() != shown.back().second || static_cast<int>(shown.size()) < rig.ticks())
            shown.emplace_back(now, rig.caption());
    });
    ASSERT_EQ(shown.size(), 16u);
    // The tolerance is a whole frame here, since a caption can only appear on a frame the loop
    // wakes for.
    for (int k = 0; k < 15; ++k) EXPECT_NEAR(shown[k].first, 0.2 * k, engine::headless::Harness::kFrame) << "caption " << k;
    EXPECT_NEAR(shown[15].first, 3.0, engine::headless::Harness::kFrame);
    EXPECT_EQ(rig.ticks(), 16);
    EXPECT_NEAR(loadSeenAt, 4.5, engine::headless::Harness::kFrame);
    // A few frames a caption, not twelve.
    EXPECT_LT(frames, 16 * 5 + 20);
}

TEST(MenuRoulette, PressSwitchesOffEveryButtonThatCouldInterruptIt) {
    PanelRig rig;
    rig.panel->PlayButton(false);
    for (engine::Button* b : {rig.play, rig.playPro, rig.left, rig.right, rig.settings}) {
        EXPECT_FALSE(b->interactable) << b->gameObject().name();
    }
    // And nothing switches them on again while it rolls.
    rig.h.runFor(2.0f, 0.1f);
    // Two seconds is still inside the 3.0 s roll and well before the load, so the button pointers
    // are valid.
    for (engine::Button* b : {rig.play, rig.playPro, rig.left, rig.right, rig.settings}) {
        EXPECT_FALSE(b->interactable) << b->gameObject().name();
    }
}

TEST(MenuRoulette, APanelWithOnlyItsPlayButtonStillRolls) {
    PanelRig rig(false);
    rig.panel->PlayButton(false);
    EXPECT_FALSE(rig.play->interactable);
    rig.h.runFor(4.6f, 0.1f);
    EXPECT_EQ(rig.h.scene().buildIndex(), kGameScene);
    EXPECT_EQ(rig.ticks(), 16);
}

// This path skips the roulette: the press itself writes 31 and asks for the load, but the scene
// changes only in the next frame. The panel and buttons can therefore still be checked in between.
TEST(MenuRoulette, TheThirtySecondPlayStoresThirtyOneAndTheNewSceneReadsIt) {
    PanelRig rig;
    rig.panel->PlayButton(true);
    EXPECT_TRUE(rig.h.engine.loadPending());
    EXPECT_EQ(rig.h.store.getInt(keys::kTime), 31);
    // No caption, tick or button changes.
    EXPECT_EQ(rig.caption(), "Play");
    EXPECT_EQ(rig.ticks(), 0);
    for (engine::Button* b : {rig.play, rig.playPro, rig.left, rig.right, rig.settings}) EXPECT_TRUE(b->interactable);
    rig.h.frame();
    ASSERT_EQ(rig.h.scene().buildIndex(), kGameScene);
    EXPECT_EQ(readerTime(rig.h), 31);
}

TEST(MenuRoulette, EveryLimitIsDrawnAboutEquallyOftenAndStoredWithItsCaption) {
    PanelRig rig(true, 0.0f);
    constexpr int kPlays = 5000;
    std::map<int, int> counts;
    for (int play = 0; play < kPlays; ++play) {
        // The sequence is stepped by hand with no frame run, so the menu scene and its panel stay
        // in place for all 5000 plays.
        engine::Sequence roulette = rig.panel->SelectTime();
        int steps = 0;
        while (roulette.runStep()) ++steps;
        ASSERT_EQ(steps, 16);
        ++counts[rig.panel->random];
        ASSERT_EQ(rig.h.store.getInt(keys::kTime), rig.panel->random * 60);
        ASSERT_EQ(rig.caption(), "0" + std::to_string(rig.panel->random) + ":00");
    }
    // A limit that was never drawn has no entry and would add nothing to the sum below, so all
    // five must be present first.
    ASSERT_EQ(counts.size(), 5u);
    // Chi-square with 4 degrees of freedom: 18.47 is the 0.1% point.
    double chi = 0.0;
    for (const auto& [draw, count] : counts) {
        EXPECT_GE(draw, 1);
        EXPECT_LE(draw, 5);
        const double expected = kPlays / 5.0;
        // With 1000 draws expected for each limit, a count of 1050 adds 50 x 50 / 1000 = 2.5.
        chi += (count - expected) * (count - expected) / expected;
    }
    EXPECT_LT(chi, 18.47) << "seed " << rig.h.engine.random().seed();
}

}  // namespace
}  // namespace quartet::test
