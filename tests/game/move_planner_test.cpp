#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/move_planner.h"
#include "drawn_board.h"

namespace quartet::planner {
namespace {

struct PlanCase {
    std::string name;
    GameType mode;
    std::vector<std::string> rows;
    std::optional<int> fewestMoves;  // nothing: no plan can exist
    friend void PrintTo(const PlanCase& c, std::ostream* out) { *out << c.name; }
};

class Planner : public ::testing::TestWithParam<PlanCase> {};

TEST_P(Planner, FindsTheShortestPlanOrNone) {
    const PlanCase& c = GetParam();
    const Board board = draw(c.mode, c.rows);
    const auto plan = planMoves(board);
    if (!c.fewestMoves) {
        EXPECT_FALSE(plan.has_value());
        return;
    }
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(static_cast<int>(plan->size()), *c.fewestMoves);
    std::string why;
    EXPECT_TRUE(playsOut(board, *plan, why)) << why;
}

// The fewest-move counts were found by hand for the short ones and by an
// exhaustive search, written apart from the planner, for the others.
INSTANTIATE_TEST_SUITE_P(
    SmallBoards, Planner,
    ::testing::Values(
        PlanCase{"Solved", GameType::Math, {"A0:1 A1:2 P.", "A2:6 A3:7 P."}, 0},
        PlanCase{"OneMoveAway", GameType::Math, {"A0:1 A1:2 P.", "A2:6 A3. P:7"}, 1},
        PlanCase{"OneMoveAlongAFreeRoute", GameType::Math, {"A0:1 A1:2 P. P. P:7", "A2:6 A3. P. -- --"}, 1},
        PlanCase{"SwapThroughTwoParkingCells", GameType::Math, {"P. P.", "A0:2 A1:1", "A2:6 A3:7"}, 3},
        // Full but for one parking cell: the balls can only take turns.
        PlanCase{"ThreeCycleWithOneParkingCell", GameType::Math, {"A0:2 A1:6 --", "A2:1 A3:7 P."}, 6},
        // With one free cell on this ring the balls keep their order but for
        // even changes: a single swap can never be made.
        PlanCase{"SwapWithOneParkingCellIsImpossible", GameType::Math, {"A0:1 A1:2 --", "A2:7 A3:6 P."}, std::nullopt},
        PlanCase{"NormalPicksTheColoursThatNeedFewestMoves", GameType::Normal,
                 {"A0:B A1:B P. B0:C B1:C", "A2:B A3:C P. B2:B B3:C"}, 3},
        PlanCase{"NormalOuterCornerNeedsRoomMadeFirst", GameType::Normal,
                 {"A0:C A1:B P. B0:C B1:C", "A2:B A3:B P. B2:C B3:B"}, 11},
        PlanCase{"ColorsMovesEachBallToItsGroup", GameType::Colors,
                 {"A0:O A1:O P. B0:Y B1:O", "A2:O A3:Y P. B2:Y B3:Y"}, 6},
        PlanCase{"Colors2FollowsTheCellColours", GameType::Colors2, {"A0b:C A1c:B P.", "A2y:Y A3o:O P."}, 6},
        PlanCase{"NoFreeCell", GameType::Math, {"A0:2 A1:1", "A2:6 A3:7"}, std::nullopt},
        PlanCase{"BallsThatCannotMeetTheRule", GameType::Colors, {"A0:B A1:B P.", "A2:B A3:B P."}, std::nullopt}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace quartet::planner
