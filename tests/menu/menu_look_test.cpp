/*
 * Opens the menu on a headless engine and reads label texts, colours and positions back from its
 * objects. Records and the unlock go into the store before the scene loads, and taps and frames
 * follow. The locked and unlocked cases press the same button and differ only in one stored key.
 * The last test needs no scene and samples the shake's offset as a function of time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/headless/harness.h"
#include "engine/ui.h"
#include "game/game_modes.h"
#include "menu/locked_shake.h"
#include "scenes/all_scenes.h"
#include "scenes/palette.h"
#include "services/stored_keys.h"
#include "game/object_names.h"

// What the menu shows beyond its behaviours' rules: each mode's best times,
// and the locked mode's answer to a press.
namespace quartet::test {
namespace {

namespace palette = scenes::palette;

// Loading is kept out of the constructor so that a test can fill the store first.
struct Menu {
    engine::headless::Harness h{5};
    Menu() { registerScenes(h.engine); }
    void open() {
        h.load(0);
        h.frame();
    }
    std::string text(const std::string& name) const { return h.object(name).get<engine::TextLabel>()->text; }
    // Colors is the second page, so this works only from the first one, after open().
    void toColors() {
        h.tap(h.object(names::kArrowRight));
        h.frame();
    }
};

// The key is dereferenced unchecked, so mode and limit must be a pair that recordKey has a key
// for.
void storeBest(engine::KeyValueStore& store, GameType mode, int limit, float seconds) {
    store.setFloat(*recordKey(mode, limit), seconds);
}

TEST(MenuLook, EachPageShowsItsModesBestTimeForEveryLimit) {
    Menu m;
    // Fractions are dropped, not rounded: 42.4 shows as 00:42, and 29.9 below as 00:29. 125
    // seconds is two minutes and five, 02:05.
    storeBest(m.h.store, GameType::Normal, 60, 42.4f);
    storeBest(m.h.store, GameType::Normal, 300, 125.0f);
    // The thirty-second round is stored under a limit of 31, and its label says 30s.
    storeBest(m.h.store, GameType::Normal, 31, 29.9f);
    // Times no round of that limit can take read as no record.
    storeBest(m.h.store, GameType::Normal, 120, 200.0f);
    storeBest(m.h.store, GameType::Normal, 180, std::numeric_limits<float>::quiet_NaN());
    storeBest(m.h.store, GameType::Normal, 240, -3.0f);
    // Another mode's record stays on its own page.
    storeBest(m.h.store, GameType::Math, 240, 61.0f);
    m.open();

    const struct {
        const char* label;
        const char* shown;
    } normal[] = {
        {"Best Time Normal 1min", "00:42"}, {"Best Time Normal 2min", "--:--"}, {"Best Time Normal 3min", "--:--"},
        {"Best Time Normal 4min", "--:--"}, {"Best Time Normal 5min", "02:05"}, {"Best Time Normal 30s", "00:29"},
    };
    for (const auto& row : normal) EXPECT_EQ(m.text(row.label), row.shown) << row.label;
    EXPECT_EQ(m.text("Best Time Math 4min"), "01:01");
    EXPECT_EQ(m.text("Best Time Math 1min"), "--:--");
    EXPECT_EQ(m.text("Best Time Colors2 4min"), "--:--");
    // Reading the records wrote nothing back.
    EXPECT_TRUE(std::isnan(m.h.store.getFloat(*recordKey(GameType::Normal, 180))));
}

TEST(MenuLook, PressingTheLockedPlayShakesItAndLightsTheHintThenAllSettles) {
    Menu m;
    m.open();
    m.toColors();
    engine::GameObject& play = m.h.object("Play Colors");
    const float rest = play.localPosition().x;
    auto& hint = *m.h.object("Unlock Note").get<engine::TextLabel>();
    ASSERT_EQ(hint.color, palette::kQuietText);

    m.h.tap(play);
    // Checked before any frame has run: the tap itself lights the hint.
    EXPECT_EQ(hint.color, palette::kGold);
    float widest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        m.h.frame();
        widest = std::max(widest, std::fabs(play.localPosition().x - rest));
    }
    // Frames sample the swing at intervals and can miss its peak, so half the amplitude is enough
    // here, while the full one is a hard limit.
    EXPECT_GT(widest, LockedShake::kAmplitude * 0.5f);
    EXPECT_LE(widest, LockedShake::kAmplitude);
    // After the shake it stands exactly where it stood, and the lock with it.
    EXPECT_EQ(play.localPosition().x, rest);
    // The refused press neither rolled a time nor left the menu.
    EXPECT_EQ(m.text("Time Caption Colors"), "--:--");
    EXPECT_EQ(m.h.scene().buildIndex(), 0);
    // The 20 frames above already count towards the hint's time, so this runs past its end.
    m.h.runFor(LockedShake::kHintSeconds);
    EXPECT_EQ(hint.color, palette::kQuietText);
    // Nothing is due once it has settled: a still menu stays still.
    EXPECT_FALSE(play.get<LockedShake>()->hintLitNow());
    EXPECT_GE(play.get<LockedShake>()->secondsUntilDue(), engine::kNothingDue);
}

TEST(MenuLook, AnUnlockedPlayRollsWithoutAShake) {
    Menu m;
    // The stored "yes" alone unlocks the mode, with no progress written.
    m.h.store.setString(keys::kIsUnlocked1, "yes");
    m.open();
    m.toColors();
    engine::GameObject& play = m.h.object("Play Colors");
    const float rest = play.localPosition().x;
    m.h.tap(play);
    EXPECT_EQ(m.text("Time Caption Colors"), "05:00");
    m.h.frames(10);
    EXPECT_EQ(play.localPosition().x, rest);
    EXPECT_FALSE(m.h.object("Lock").activeInHierarchy());
}

TEST(MenuLook, TheShakeSwingsBothWaysAndEndsAtRest) {
    float left = 0.0f, right = 0.0f;
    // Steps of 5 ms are finer than a frame, so both swings are caught.
    for (float t = 0.0f; t < LockedShake::kShakeSeconds; t += 0.005f) {
        left = std::min(left, LockedShake::offsetAt(t));
        right = std::max(right, LockedShake::offsetAt(t));
    }
    EXPECT_LT(left, -LockedShake::kAmplitude * 0.3f);
    EXPECT_GT(right, LockedShake::kAmplitude * 0.3f);
    // Exactly zero at the end and before the start, so a button placed by this offset is left with
    // no drift.
    EXPECT_EQ(LockedShake::offsetAt(LockedShake::kShakeSeconds), 0.0f);
    EXPECT_EQ(LockedShake::offsetAt(-0.1f), 0.0f);
}

}  // namespace
}  // namespace quartet::test
