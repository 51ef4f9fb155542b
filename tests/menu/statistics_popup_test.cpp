// The statistics pop-up in the real menu: opened from the bottom row, paged
// with its arrows by pointer and keys, closed by Escape, and the reset of
// the figures behind its confirmation.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/keyboard_pointer.h"
#include "game/game_modes.h"
#include "game/object_names.h"
#include "menu/select_game_buttons.h"
#include "menu/statistics_pop_up.h"
#include "menu_rig.h"
#include "services/statistics_keys.h"
#include "services/stored_keys.h"
#include "services/time_limits.h"

namespace quartet::test {
namespace {

struct Menu : PlayedMenuRig {
    Menu() : PlayedMenuRig(11) {}
    StatisticsPopUp& popUp() const { return *h.object("Statistics PopUp").get<StatisticsPopUp>(); }
    std::string value(int row) const {
        return h.object("Statistics Value " + std::to_string(row)).get<engine::TextLabel>()->text;
    }
    std::string pageName() const { return h.object("Statistics Page").get<engine::TextLabel>()->text; }
    int carouselPage() const { return h.object("Games").get<SelectGameButtons>()->butCount; }
    std::string focused() const {
        const engine::GameObject* target = h.engine.focusRing().target.get();
        return target ? target->name() : "";
    }
};

// Stored figures of a few rounds in each mode: mode i has i + 1 wins and a lost round.
void storeRounds(engine::KeyValueStore& store) {
    for (int i = 0; i < kModeCount; ++i) {
        ModeStatistics f;
        for (int w = 0; w <= i; ++w) f = countRound(f, RoundEnd::Won, 20.0f + w, 10 + w, 1);
        f = countRound(f, RoundEnd::Lost, 60.0f, 5, 0);
        keys::writeStatistics(store, kGameModes[i].keyPrefix, f);
    }
}

TEST(StatisticsPopUp, OpensFromTheRowOnTheCarouselsModeAndPagesToTheSummary) {
    Menu m;
    storeRounds(m.h.store);
    m.open();
    EXPECT_FALSE(m.shown("Statistics PopUp"));
    m.tap(names::kArrowRight);
    m.tap(names::kArrowRight);
    ASSERT_EQ(m.carouselPage(), 3);
    m.tap("Statistics Button");
    ASSERT_TRUE(m.shown("Statistics PopUp"));
    EXPECT_EQ(m.popUp().page(), 3);
    EXPECT_EQ(m.pageName(), kGameModes[2].title);
    EXPECT_EQ(m.value(0), "4");  // three wins and a loss
    EXPECT_EQ(m.value(1), "3");
    EXPECT_EQ(m.value(2), "1");

    // The arrows page on, the one at either end hidden as on the carousel.
    m.tap("Statistics Right");
    EXPECT_EQ(m.pageName(), kGameModes[3].title);
    m.tap("Statistics Right");
    EXPECT_EQ(m.popUp().page(), StatisticsPopUp::kPages);
    EXPECT_EQ(m.pageName(), "All modes");
    EXPECT_FALSE(m.shown("Statistics Right"));
    EXPECT_EQ(m.value(0), std::to_string(2 + 3 + 4 + 5));
    EXPECT_EQ(m.value(1), std::to_string(1 + 2 + 3 + 4));
    EXPECT_EQ(m.value(6), "4");        // the best streak of any mode
    EXPECT_EQ(m.value(8), "00:20");    // the fastest win of any
    for (int i = 1; i < StatisticsPopUp::kPages; ++i) m.tap("Statistics Left");
    EXPECT_EQ(m.popUp().page(), 1);
    EXPECT_FALSE(m.shown("Statistics Left"));
    EXPECT_TRUE(m.shown("Statistics Right"));

    // The veil takes the pointer: a tap where the carousel's arrow lies moves nothing behind.
    m.tap(names::kArrowRight);
    EXPECT_EQ(m.carouselPage(), 3);
    EXPECT_TRUE(m.shown("Statistics PopUp"));

    m.tap("Close Statistics");
    EXPECT_FALSE(m.shown("Statistics PopUp"));
    for (const std::string& line : m.h.platform.errors) ADD_FAILURE() << line;
}

TEST(StatisticsPopUp, TheKeyboardOpensPagesAndClosesIt) {
    Menu m;
    storeRounds(m.h.store);
    m.open();
    // Tab walks the ring along the menu's controls to the row's Statistics button.
    bool reached = false;
    for (int i = 0; i < 20 && !reached; ++i) {
        m.key(engine::Key::Tab);
        reached = m.focused() == "Statistics Button";
    }
    ASSERT_TRUE(reached);
    m.key(engine::Key::Enter);
    ASSERT_TRUE(m.shown("Statistics PopUp"));
    EXPECT_EQ(m.popUp().page(), 1);

    // The arrow keys page the pop-up, never the carousel under it, and stop at either end.
    for (int i = 0; i < StatisticsPopUp::kPages + 2; ++i) m.key(engine::Key::Right);
    EXPECT_EQ(m.popUp().page(), StatisticsPopUp::kPages);
    m.key(engine::Key::Left);
    EXPECT_EQ(m.popUp().page(), StatisticsPopUp::kPages - 1);
    EXPECT_EQ(m.carouselPage(), 1);

    // While it is open the ring goes round its own controls only.
    for (int i = 0; i < 8; ++i) {
        m.key(engine::Key::Tab);
        const std::string at = m.focused();
        EXPECT_TRUE(at.rfind("Statistics", 0) == 0 || at == "Reset Statistics" || at == "Close Statistics") << at;
    }

    m.key(engine::Key::Escape);
    EXPECT_FALSE(m.shown("Statistics PopUp"));
    EXPECT_EQ(m.carouselPage(), 1);
}

TEST(StatisticsPopUp, ResetAsksFirstAndLeavesEveryOtherKeyAlone) {
    Menu m;
    storeRounds(m.h.store);
    // The 24 best times, and the other settings, each with a value of its own.
    std::map<std::string, float> bestTimes;
    for (const GameMode& mode : kGameModes)
        for (const TimeLimit& limit : kTimeLimits) {
            const std::string key = *keys::recordKey(mode.keyPrefix, limit.seconds);
            bestTimes[key] = 10.0f + static_cast<float>(bestTimes.size());
            m.h.store.setFloat(key, bestTimes[key]);
        }
    ASSERT_EQ(bestTimes.size(), 24u);
    m.h.store.setInt(keys::kTime, 180);
    m.h.store.setString(keys::kSounds, "Off");
    m.h.store.setFloat(keys::kUnlockColors, 0.5f);
    m.open();
    m.tap("Statistics Button");

    // Asked, then kept: by the Keep control and by Escape, nothing changes.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Escape" : "Keep");
        m.tap("Reset Statistics");
        ASSERT_TRUE(m.shown("Statistics Confirmation"));
        EXPECT_FALSE(m.shown("Statistics Controls"));
        EXPECT_TRUE(m.popUp().confirming());
        if (byKey)
            m.key(engine::Key::Escape);
        else
            m.tap("Keep Statistics");
        EXPECT_FALSE(m.shown("Statistics Confirmation"));
        EXPECT_TRUE(m.shown("Statistics PopUp"));
        EXPECT_EQ(keys::readStatistics(m.h.store, "1").played, 2);
    }

    m.tap("Reset Statistics");
    m.tap("Confirm Reset");
    EXPECT_FALSE(m.popUp().confirming());
    EXPECT_TRUE(m.shown("Statistics PopUp"));
    EXPECT_EQ(m.value(0), "0");
    for (const GameMode& mode : kGameModes)
        EXPECT_EQ(keys::readStatistics(m.h.store, mode.keyPrefix), ModeStatistics{}) << mode.name;
    for (const auto& [key, seconds] : bestTimes) EXPECT_FLOAT_EQ(m.h.store.getFloat(key), seconds) << key;
    EXPECT_EQ(m.h.store.getInt(keys::kTime), 180);
    EXPECT_EQ(m.h.store.getString(keys::kSounds), "Off");
    EXPECT_FLOAT_EQ(m.h.store.getFloat(keys::kUnlockColors), 0.5f);
}

TEST(StatisticsPopUp, DamagedFiguresShowCorrectedWithOneLineEachTimeItOpens) {
    Menu m;
    m.h.store.setInt("Stats1.Played", -7);
    m.h.store.setInt("Stats1.Won", 2'000'000'000);
    m.h.store.setFloat("Stats1.SecondsPlayed", std::nanf(""));
    m.h.store.setString("Stats1.Hints", "many");
    m.h.store.setFloat("Stats2.FastestWin", -3.0f);
    m.open();
    m.tap("Statistics Button");
    std::vector<std::string> values;
    for (int row = 0; row < 12; ++row) values.push_back(m.value(row));
    EXPECT_EQ(values, (std::vector<std::string>{"0", "0", "0", "0", "\u2013", "0", "0", "\u2013", "\u2013", "\u2013",
                                                "0", "00:00"}));
    // One line for each damaged mode, none for the sound ones.
    ASSERT_EQ(m.h.platform.errors.size(), 2u) << testing::PrintToString(m.h.platform.errors);
    EXPECT_NE(m.h.platform.errors[0].find("mode 1"), std::string::npos);
    EXPECT_NE(m.h.platform.errors[1].find("mode 2"), std::string::npos);
    // Paging shows what was read on opening; it reads and complains no more.
    m.tap("Statistics Right");
    EXPECT_EQ(m.h.platform.errors.size(), 2u);
}

TEST(StatisticsPopUp, TheRouletteSwitchesOffTheStatisticsButton) {
    Menu m;
    m.open();
    m.tap(names::playButton(GameType::Normal));
    EXPECT_FALSE(m.h.object("Statistics Button").get<engine::Button>()->interactable);
    m.tap("Statistics Button");
    EXPECT_FALSE(m.shown("Statistics PopUp"));
}

}  // namespace
}  // namespace quartet::test
