#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/game_modes.h"
#include "game/time_util.h"
#include "services/stored_keys.h"
#include "services/time_limits.h"

namespace quartet::test {
namespace {

// What the store already holds on players' devices: these names cannot move.
TEST(ModeTable, StoredNamesStayAsTheyAre) {
    struct Row {
        GameType id;
        const char* name;
        const char* fiveMinuteKey;
        const char* thirtySecondKey;
    };
    const Row expected[] = {
        {GameType::Normal, "Normal", "1TimeRecord5min", "1TimeRecord30s"},
        {GameType::Colors, "Colors", "2TimeRecord5min", "2TimeRecord30s"},
        {GameType::Colors2, "Colors2", "3TimeRecord5min", "3TimeRecord30s"},
        {GameType::Math, "Math", "4TimeRecord5min", "4TimeRecord30s"},
    };
    ASSERT_EQ(std::size(expected), kGameModes.size());
    for (const Row& row : expected) {
        const GameMode& mode = modeOf(row.id);
        EXPECT_EQ(mode.id, row.id);
        EXPECT_EQ(mode.name, row.name);
        EXPECT_EQ(recordKey(row.id, 300), row.fiveMinuteKey);
        EXPECT_EQ(recordKey(row.id, 31), row.thirtySecondKey);
    }
}

TEST(ModeTable, EveryModeAndLimitHasAKeyOfItsOwnAndNothingElseHasOne) {
    std::set<std::string> keys;
    std::set<std::string_view> names, prefixes;
    for (const GameMode& mode : kGameModes) {
        names.insert(mode.name);
        prefixes.insert(mode.keyPrefix);
        for (const TimeLimit& limit : kTimeLimits) keys.insert(*recordKey(mode.id, limit.seconds));
        for (int notALimit : {0, 30, 59, 90, 301, -60})
            EXPECT_FALSE(recordKey(mode.id, notALimit)) << mode.name << " " << notALimit;
    }
    EXPECT_EQ(names.size(), kGameModes.size());
    EXPECT_EQ(prefixes.size(), kGameModes.size());
    EXPECT_EQ(keys.size(), kGameModes.size() * kTimeLimits.size());
    const std::set<std::string> suffixes = {"5min", "4min", "3min", "2min", "1min", "30s"};
    for (const TimeLimit& limit : kTimeLimits) EXPECT_TRUE(suffixes.contains(std::string(limit.keySuffix)));
}

// A ball of a class, as the mode marks its balls.
RuleBall ballOf(const GameMode& mode, int cls) {
    if (mode.balls == BallMark::Number) return {Colors::Deafult, cls};
    return {static_cast<Colors>(cls), 0};
}

// A full group as a round could leave it: cells coloured one of each, their
// slot areas in an order the shuffle might make; every slot holding the ball
// the planner's goal asks for (one class throughout where any will do).
GroupView filledByGoals(const GameMode& mode, int group, int anyClass) {
    constexpr Colors kCellColours[] = {Colors::Yellow, Colors::Blue, Colors::Orange, Colors::Cream};
    constexpr int kShuffled[] = {2, 0, 3, 1};
    GroupView view;
    for (int p = 0; p < 4; ++p) {
        const int slot = mode.shufflesCells ? kShuffled[p] : p;
        view.cells[p] = {kCellColours[(p + group) % 4], slot};
        const int goal = mode.goalClass(group, slot, view.cells[p].color);
        view.slots[slot] = ballOf(mode, goal == kAnyOneClass ? anyClass : goal);
    }
    return view;
}

// The planner aims for the goal classes and the round judges by the rule:
// a row whose two disagree sends the bot to a board that never wins.
TEST(ModeTable, AGroupHoldingItsGoalsMeetsTheRuleAndOneWrongBallBreaksIt) {
    for (const GameMode& mode : kGameModes)
        for (int group = 0; group < 4; ++group)
            for (int anyClass : {static_cast<int>(Colors::Blue), static_cast<int>(Colors::Orange)}) {
                SCOPED_TRACE(std::string(mode.name) + " group " + std::to_string(group));
                const GroupView solved = filledByGoals(mode, group, anyClass);
                EXPECT_TRUE(mode.meetsRule(group, solved));
                for (int slot = 0; slot < 4; ++slot) {
                    GroupView broken = solved;
                    const int had = ballClass(mode, broken.slots[slot]);
                    // Another class the game has: the next colour, or another number on the board.
                    const int other = mode.balls == BallMark::Number ? (had % 25) + 1 : (had + 1) % 4;
                    broken.slots[slot] = ballOf(mode, other);
                    EXPECT_FALSE(mode.meetsRule(group, broken)) << "slot " << slot;
                }
            }
}

TEST(ModeTable, ARuleThatReadsCellsRefusesASlotAreaOffTheBoard) {
    for (const GameMode& mode : kGameModes) {
        if (!mode.ruleReadsCells) continue;
        GroupView view = filledByGoals(mode, 0, 0);
        ASSERT_TRUE(mode.meetsRule(0, view));
        for (int bad : {-1, 4}) {
            GroupView off = view;
            off.cells[1].slot = bad;
            EXPECT_FALSE(mode.meetsRule(0, off)) << mode.name << " slot " << bad;
        }
    }
}

TEST(TimeLimits, TheRouletteDrawsOneToFiveMinutesInOrderAndCaptionsMatchTheSeconds) {
    ASSERT_EQ(kDrawnLimits, 5);
    for (int draw = 1; draw <= kDrawnLimits; ++draw) {
        const TimeLimit& limit = kTimeLimits[draw - 1];
        EXPECT_EQ(limit.seconds, draw * 60);
        EXPECT_EQ(limit.clock, TimeUtil::SecondsToHMS(static_cast<float>(limit.seconds)));
        EXPECT_EQ(limit.hudCaption, "Time " + std::to_string(draw) + " min");
        EXPECT_EQ(findLimit(limit.seconds), &limit);
    }
    const TimeLimit* thirty = findLimit(kThirtySecondLimit);
    ASSERT_NE(thirty, nullptr);
    EXPECT_FALSE(thirty->drawn);
    EXPECT_TRUE(thirty->hudCaption.empty());
    EXPECT_EQ(findLimit(30), nullptr);
    EXPECT_EQ(findLimit(0), nullptr);
}

}  // namespace
}  // namespace quartet::test
