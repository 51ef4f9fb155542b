#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "build_settings.h"
#include "game/move.h"
#include "game/object_names.h"
#include "scene_test_support.h"
#include "platform/ads.h"
#include "services/stored_keys.h"

namespace quartet::test {
namespace {

using engine::GameObject;
using engine::Vec3;
using scene_tests::Game;

constexpr float kPointerStep = 20.0f;

// From the menu through a whole Math round and back, as a player would go.
TEST(MenuWalk, MenuPlayRouletteRoundWinHomeAndMenuAgain) {
    Game game(41);
    engine::headless::Harness& h = game.h;
    h.platform.recordShareClass(build::kShareClass);
    h.load(0);
    h.frame();
    EXPECT_FALSE(h.store.contains(keys::kTime));
    EXPECT_FALSE(h.store.contains(keys::kSounds));

    // Page to Math.
    for (int i = 0; i < 3; ++i) {
        h.tap(h.object(quartet::names::kArrowRight));
        h.frame();
    }
    ASSERT_TRUE(h.object("Page Math").activeSelf());

    // Play: the roulette rolls, stores its limit and loads the Math scene.
    h.tap(h.object("Play Math"));
    EXPECT_FALSE(h.object("Play Math").get<engine::Button>()->interactable);
    EXPECT_FALSE(h.store.contains(keys::kTime));
    h.runFor(15 * 0.1f + 1.5f + 0.1f, 0.05f);
    ASSERT_EQ(h.scene().buildIndex(), 4);
    const int limit = h.store.getInt(keys::kTime);
    EXPECT_TRUE((std::set<int>{60, 120, 180, 240, 300}).count(limit)) << limit;
    const std::string recordKey = "4TimeRecord" + std::to_string(limit / 60) + "min";
    h.frame();

    // Place all balls but one by hand, then drag the last one home for real.
    const auto target = scene_tests::solve(game, GameType::Math);
    const int last = 3;
    const int panel = scene_tests::innerPanel(game, last);
    GameObject& lastBall = *target[last][panel];
    const Vec3 cross = scene_tests::solveAllButOne(game, target, last, panel);
    h.frames(5);
    ASSERT_FALSE(game.play().youWin);
    h.press(lastBall.position());
    ASSERT_TRUE(scene_tests::moveOf(lastBall).onmousedown);
    const Vec3 home = game.slotPlace(last, panel);
    scene_tests::glideHome(game, cross, home, kPointerStep);
    for (int i = 0; i < 60 && lastBall.position().x != home.x; ++i) h.frame();
    h.release(home);
    h.frame();

    // Won: record stored, progress toward the colour mode earned once.
    ASSERT_TRUE(game.play().youWin);
    const float won = h.store.getFloat(recordKey);
    EXPECT_GT(won, 0.0f);
    EXPECT_EQ(won, game.timer().timespend);
    EXPECT_FLOAT_EQ(h.store.getFloat(keys::kUnlockColors), 0.25f);
    h.frames(30);
    EXPECT_FLOAT_EQ(h.store.getFloat(keys::kUnlockColors), 0.25f);

    // Home: the menu half a second later.
    h.tap(h.object(quartet::names::kHomeButton));
    ASSERT_EQ(h.scene().buildIndex(), 4);
    h.runFor(0.6f, 0.05f);
    ASSERT_EQ(h.scene().buildIndex(), 0);
    h.frame();

    // The menu again, from its first page, with the stored keys as they were left.
    EXPECT_TRUE(h.object("Page Normal").activeSelf());
    EXPECT_EQ(h.store.getInt(keys::kTime), limit);
    EXPECT_EQ(h.store.getFloat(recordKey), won);
    EXPECT_FALSE(h.store.contains(keys::kIsUnlocked1));
    h.tap(h.object(quartet::names::kArrowRight));
    h.frame();
    EXPECT_EQ(h.object("Unlock Percent").get<engine::TextLabel>()->text, "25%");
    EXPECT_FALSE(h.object("Play Colors").get<engine::Button>()->interactable);
    EXPECT_EQ(h.engine.global<ADS::Pacing>().adsCounter, 1);
    EXPECT_TRUE(h.platform.errors.empty());
}

}  // namespace
}  // namespace quartet::test
