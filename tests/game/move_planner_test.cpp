#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/move_planner.h"

namespace quartet::planner {
namespace {

// A board drawn as rows of cells, one token a cell:
//   --     no cell here
//   P.     a free parking cell        P:x   a parking cell holding ball x
//   As.    group A (or B..D), slot s, free      As:x   holding ball x
// A group token may carry the cell's own colour as a lower-case letter
// after the slot (A0y:B). Balls are numbers, or B, C, Y, O for the colours.
Board draw(GameType mode, const std::vector<std::string>& rows) {
    Board board;
    board.mode = mode;
    auto colour = [](char c) {
        switch (c) {
            case 'b': case 'B': return Colors::Blue;
            case 'c': case 'C': return Colors::Cream;
            case 'y': case 'Y': return Colors::Yellow;
            case 'o': case 'O': return Colors::Orange;
        }
        return Colors::Deafult;
    };
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        std::istringstream tokens(rows[row]);
        std::string t;
        for (int column = 0; tokens >> t; ++column) {
            if (t == "--") continue;
            PlanCell cell{column, row};
            std::size_t at = 1;
            if (t[0] != 'P') {
                cell.group = t[0] - 'A';
                cell.slot = t[1] - '0';
                at = 2;
                if (std::islower(static_cast<unsigned char>(t[at]))) cell.color = colour(t[at++]);
            }
            int ball = kFree;
            if (t[at] == ':') {
                const std::string name = t.substr(at + 1);
                PlanBall b;
                if (std::isdigit(static_cast<unsigned char>(name[0]))) b.number = std::stoi(name);
                else b.color = colour(name[0]);
                ball = static_cast<int>(board.balls.size());
                board.balls.push_back(b);
            }
            board.cells.push_back(cell);
            board.ballOn.push_back(ball);
        }
    }
    return board;
}

// Plays the plan on the board, checking each route is one the drag rules
// allow: from the ball's own cell, cell to neighbouring cell, over free cells.
bool playsOut(Board board, const std::vector<PlannedMove>& plan, std::string& why) {
    for (std::size_t m = 0; m < plan.size(); ++m) {
        const PlannedMove& move = plan[m];
        const std::string at = "move " + std::to_string(m + 1) + ": ";
        if (move.route.size() < 2) return why = at + "no route", false;
        if (board.ballOn[move.route.front()] != move.ball) return why = at + "the ball is not where the route starts", false;
        for (std::size_t i = 1; i < move.route.size(); ++i) {
            const PlanCell &a = board.cells[move.route[i - 1]], &b = board.cells[move.route[i]];
            if (std::abs(a.column - b.column) + std::abs(a.row - b.row) != 1) return why = at + "a jump", false;
            if (board.ballOn[move.route[i]] != kFree) return why = at + "crosses a resting ball", false;
        }
        board = afterMove(board, move);
    }
    if (!isSolved(board)) return why = "the board is not solved at the end", false;
    return true;
}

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
