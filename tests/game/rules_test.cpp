#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene.h"
#include "game/correct_pos.h"
#include "game/solution_rules.h"
#include "game_fixture.h"

namespace quartet::test {
namespace {

// A ball for the slot record: its colour and number.
struct B {
    Colors color;
    int number = 0;
};

struct RuleCase {
    std::string name;
    GameType mode;
    int group;
    // Slots 0..3; an entry index into `balls`, or -1 for an empty slot.
    std::vector<B> balls;
    std::array<int, 4> slots;
    bool expected;
    // Colors2 only: colour of cell p and the panel its slot area reports.
    std::array<Colors, 4> cellColours{};
    std::array<int, 4> cellPanels{0, 1, 2, 3};
    friend void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.name; }
};

constexpr Colors O = Colors::Orange, Y = Colors::Yellow, Bl = Colors::Blue, C = Colors::Cream;

class GameRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(GameRules, GroupFlag) {
    const RuleCase& c = GetParam();
    engine::headless::Harness h;
    engine::Scene& scene = h.build([](engine::Scene&) {});
    std::vector<engine::GameObject*> balls;
    for (const B& b : c.balls) {
        engine::GameObject& ball = scene.create("Ball");
        Move& m = ball.add<Move>();
        m.color = b.color;
        m.number = b.number;
        balls.push_back(&ball);
    }
    Balls record;
    for (int p = 0; p < 4; ++p)
        if (c.slots[p] >= 0) record.abcdBalls[p] = balls[c.slots[p]];
    Positions cells;
    for (int p = 0; p < 4; ++p) {
        engine::GameObject& cell = scene.create("Cell");
        cell.add<PanelDetect>().color = c.cellColours[p];
        // The slot area lies below the cell.
        scene.create("Slot", &cell).add<CorrectPos>().Panel = c.cellPanels[p];
        cells.abcd.push_back(&cell);
    }
    EXPECT_EQ(groupMeetsRule(c.mode, c.group, record, cells), c.expected);
}

const RuleCase kCases[] = {
    // Presence comes first in every mode.
    {"NormalOneEmptySlot", GameType::Normal, 0, {{Y}, {Y}, {Y}}, {0, 1, -1, 2}, false},
    {"ColorsOneEmptySlot", GameType::Colors, 0, {{O}, {O}, {O}}, {0, 1, 2, -1}, false},
    {"MathOneEmptySlot", GameType::Math, 0, {{O, 1}, {O, 2}, {O, 6}}, {0, 1, 2, -1}, false},
    {"Colors2OneEmptySlot", GameType::Colors2, 0, {{O}, {Y}, {Bl}}, {-1, 0, 1, 2}, false, {C, O, Y, Bl}},
    // Normal: one colour, any colour, in any group.
    {"NormalAllCream", GameType::Normal, 0, {{C}, {C}, {C}, {C}}, {0, 1, 2, 3}, true},
    {"NormalAllBlueInGroupD", GameType::Normal, 3, {{Bl}, {Bl}, {Bl}, {Bl}}, {0, 1, 2, 3}, true},
    {"NormalOneOdd", GameType::Normal, 0, {{C}, {C}, {C}, {Y}}, {0, 1, 2, 3}, false},
    {"NormalPairs", GameType::Normal, 0, {{C}, {C}, {Y}, {Y}}, {0, 1, 2, 3}, false},
    // Colors: the group's own colour only.
    {"ColorsGroupAOrange", GameType::Colors, 0, {{O}, {O}, {O}, {O}}, {0, 1, 2, 3}, true},
    {"ColorsGroupBYellow", GameType::Colors, 1, {{Y}, {Y}, {Y}, {Y}}, {0, 1, 2, 3}, true},
    {"ColorsGroupCBlue", GameType::Colors, 2, {{Bl}, {Bl}, {Bl}, {Bl}}, {0, 1, 2, 3}, true},
    {"ColorsGroupDCream", GameType::Colors, 3, {{C}, {C}, {C}, {C}}, {0, 1, 2, 3}, true},
    {"ColorsRightColourWrongGroup", GameType::Colors, 0, {{Y}, {Y}, {Y}, {Y}}, {0, 1, 2, 3}, false},
    {"ColorsOneOffInLastSlot", GameType::Colors, 2, {{Bl}, {Bl}, {Bl}, {C}}, {0, 1, 2, 3}, false},
    // Math: the numbers by slot index, in order.
    {"MathGroupA", GameType::Math, 0, {{O, 1}, {O, 2}, {O, 6}, {O, 7}}, {0, 1, 2, 3}, true},
    {"MathGroupD", GameType::Math, 3, {{O, 19}, {O, 20}, {O, 24}, {O, 25}}, {0, 1, 2, 3}, true},
    {"MathWrongOrder", GameType::Math, 0, {{O, 2}, {O, 1}, {O, 6}, {O, 7}}, {0, 1, 2, 3}, false},
    {"MathOtherGroupsNumbers", GameType::Math, 1, {{O, 1}, {O, 2}, {O, 6}, {O, 7}}, {0, 1, 2, 3}, false},
    // Colors2: the ball in the slot a cell's area reports must match that cell.
    {"Colors2Matching", GameType::Colors2, 0, {{C}, {O}, {Y}, {Bl}}, {0, 1, 2, 3}, true, {C, O, Y, Bl}},
    {"Colors2ShuffledPanels", GameType::Colors2, 2, {{Bl}, {Y}, {C}, {O}}, {0, 1, 2, 3}, true, {O, C, Bl, Y},
     {3, 2, 0, 1}},
    {"Colors2ShuffledPanelsMismatch", GameType::Colors2, 2, {{Bl}, {Y}, {C}, {O}}, {0, 1, 2, 3}, false,
     {O, C, Bl, Y}, {0, 1, 2, 3}},
    // One ball standing in two slot areas counts in both.
    {"NormalBallInTwoSlots", GameType::Normal, 0, {{Y}, {Y}, {Y}}, {0, 0, 1, 2}, true},
    {"MathBallInTwoSlots", GameType::Math, 0, {{O, 1}, {O, 6}, {O, 7}}, {0, 0, 1, 2}, false},
};

INSTANTIATE_TEST_SUITE_P(Table, GameRules, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

// The whole chain on the live board: spawn, physics, slot record, flags.
TEST(GameRulesOnBoard, EveryModeIsSolvedOnlyByItsOwnArrangement) {
    for (GameType mode : {GameType::Normal, GameType::Colors, GameType::Colors2, GameType::Math}) {
        GameRig rig;
        rig.start({.mode = mode});
        rig.frame();
        rig.arrangeSolved();
        GamePlay& gp = rig.gamePlay();
        EXPECT_TRUE(gp.correct && gp.correct1 && gp.correct2 && gp.correct3) << static_cast<int>(mode);

        // Swap a ball of group A with one of group D: both groups fail in every mode.
        engine::GameObject& a = *gp.ABCDBalls[0].abcdBalls[1];
        engine::GameObject& d = *gp.ABCDBalls[3].abcdBalls[2];
        const engine::Vec3 pa = a.position(), pd = d.position();
        a.setPosition(pd);
        d.setPosition(pa);
        rig.settle();
        EXPECT_FALSE(gp.correct) << static_cast<int>(mode);
        EXPECT_TRUE(gp.correct1 && gp.correct2) << static_cast<int>(mode);
        EXPECT_FALSE(gp.correct3) << static_cast<int>(mode);
    }
}

TEST(GameRulesOnBoard, Colors2SwappingTwoBallsOfOneColourChangesNothing) {
    GameRig rig(3);
    rig.start({.mode = GameType::Colors2});
    rig.frame();
    rig.arrangeSolved();
    GamePlay& gp = rig.gamePlay();
    // The cell of colour Orange in group A and in group B hold two Orange balls.
    auto orangeBallOf = [&](int g) -> engine::GameObject& {
        for (int p = 0; p < 4; ++p) {
            engine::GameObject& cell = *gp.ABCD[g].abcd[p];
            if (cell.get<PanelDetect>()->color != Colors::Orange) continue;
            return *gp.ABCDBalls[g].abcdBalls[cell.findInChildren<CorrectPos>()->Panel];
        }
        throw std::runtime_error("no orange cell");
    };
    engine::GameObject& a = orangeBallOf(0);
    engine::GameObject& b = orangeBallOf(1);
    const engine::Vec3 pa = a.position(), pb = b.position();
    a.setPosition(pb);
    b.setPosition(pa);
    rig.settle();
    EXPECT_TRUE(gp.correct && gp.correct1 && gp.correct2 && gp.correct3);
}

}  // namespace
}  // namespace quartet::test
