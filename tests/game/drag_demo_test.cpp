// The how-to's demo: the planner's moves on the small board, played out in
// time. Whatever the planner answers, the picture may show only legal drags.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "game/drag_demo.h"
#include "game/game_modes.h"
#include "game/move_planner.h"

namespace quartet::test {
namespace {

using planner::Board;

// Both arguments are indices into board.cells, unchecked here. The column and row distances are
// summed, so a diagonal pair gives 2 and a cell with itself 0, and neither counts as neighbours.
bool sideNeighbours(const Board& board, int a, int b) {
    const planner::PlanCell &p = board.cells[a], &q = board.cells[b];
    return std::abs(p.column - q.column) + std::abs(p.row - q.row) == 1;
}

// Replays the script on a copy of the board, kept up to date by hand. Only the ball and the last
// cell of a move must match a separately computed plan; the cells between may differ as long as
// each step is legal.
TEST(DragDemo, EveryMoveIsALegalDragOfThePlannersAndTheBoardEndsSolved) {
    const Board start = demo::smallBoard();
    ASSERT_FALSE(planner::isSolved(start));
    const demo::DragScript script = demo::DragScript::planned(start);
    const auto plan = planner::planMoves(start);
    ASSERT_TRUE(plan.has_value());
    // Fatal on a mismatch, because the loop below indexes the plan with the script's move numbers.
    ASSERT_EQ(script.moves().size(), plan->size());
    ASSERT_FALSE(script.moves().empty());

    Board board = start;
    for (std::size_t m = 0; m < script.moves().size(); ++m) {
        SCOPED_TRACE(m);
        const planner::PlannedMove& move = script.moves()[m];
        EXPECT_EQ(move.ball, (*plan)[m].ball);
        ASSERT_GE(move.route.size(), 2u);
        EXPECT_EQ(move.route.back(), (*plan)[m].route.back()) << "ends on the planner's target";
        EXPECT_EQ(board.ballOn[move.route.front()], move.ball) << "starts where the ball rests";
        // Starts at 1 because the route's first cell still holds the moving ball and would fail
        // the free-cell check.
        for (std::size_t k = 1; k < move.route.size(); ++k) {
            EXPECT_TRUE(sideNeighbours(board, move.route[k - 1], move.route[k])) << "step " << k;
            EXPECT_EQ(board.ballOn[move.route[k]], planner::kFree) << "step " << k << " onto a resting ball";
        }
        // The board must be brought up to date before the next move, whose start and free cells
        // are read from it.
        board.ballOn[move.route.back()] = move.ball;
        board.ballOn[move.route.front()] = planner::kFree;
    }
    EXPECT_TRUE(planner::isSolved(board));
}

// Sampled finely over two loops, the drawn balls go only along their routes:
// every ball sits on a cell or between two side neighbours, never over
// another ball, and the loop starts and ends where the moves do.
TEST(DragDemo, ThePictureFollowsTheRoutesAndLoops) {
    const demo::DragScript script = demo::DragScript::planned(demo::smallBoard());
    const Board& board = script.board();
    // Positions are in cell units, column as x and row as y.
    const auto onBoard = [&](engine::Vec2 at) {
        for (std::size_t a = 0; a < board.cells.size(); ++a)
            for (std::size_t b = 0; b < board.cells.size(); ++b) {
                const planner::PlanCell &p = board.cells[a], &q = board.cells[b];
                // The pair a == b is let through so that a ball resting exactly on a cell is
                // accepted even if that cell has no neighbour.
                if (a != b && !sideNeighbours(board, static_cast<int>(a), static_cast<int>(b))) continue;
                // On the segment from p to q (a point when a == b)?
                const float dx = static_cast<float>(q.column - p.column), dy = static_cast<float>(q.row - p.row);
                const float ux = at.x - p.column, uy = at.y - p.row;
                // Side neighbours are one unit apart, so the dot product is the distance travelled
                // from p and the cross product the distance off the line. From (1,0) to (2,0), a
                // ball at (1.25,0) gives 0.25 and 0 and passes; at (1.25,0.5) it is 0.5 off and
                // fails. When a == b both products are 0, so hypot supplies the distance instead.
                const float along = dx * ux + dy * uy;
                const float off = std::fabs(dx * uy - dy * ux) + (a == b ? std::hypot(ux, uy) : 0.0f);
                if (off < 1e-4f && along >= -1e-4f && along <= 1.0001f) return true;
            }
        return false;
    };
    const double loop = script.loopSeconds();
    int heldFrames = 0;
    for (double t = 0.0; t < 2.0 * loop; t += 1.0 / 240.0) {
        const demo::DragScript::Pose pose = script.at(t);
        ASSERT_EQ(pose.balls.size(), board.balls.size());
        for (std::size_t i = 0; i < pose.balls.size(); ++i) {
            ASSERT_TRUE(onBoard(pose.balls[i])) << "ball " << i << " at " << t << " s";
            for (std::size_t j = i + 1; j < pose.balls.size(); ++j)
                ASSERT_GT(std::hypot(pose.balls[i].x - pose.balls[j].x, pose.balls[i].y - pose.balls[j].y), 0.999f)
                    << "balls " << i << " and " << j << " overlap at " << t << " s";
        }
        // Counts frames with a ball in hand, so that a picture in which nothing is ever held
        // cannot pass.
        heldFrames += pose.held >= 0;
        if (pose.solved) {
            EXPECT_EQ(pose.balls, script.endPlaces()) << t;
            EXPECT_EQ(pose.move, -1) << t;
        }
    }
    EXPECT_GT(heldFrames, 0);
    EXPECT_EQ(script.at(0.0).balls, script.startPlaces());
    EXPECT_EQ(script.at(loop - 0.01).balls, script.endPlaces());
    EXPECT_TRUE(script.at(loop - 0.01).solved);
    EXPECT_FALSE(script.at(0.0).solved);
    EXPECT_FALSE(script.at(loop + 0.01).solved);
    EXPECT_EQ(script.at(loop + 0.01).balls, script.startPlaces());
    // Without this, a script that never moved a ball could satisfy the place comparisons above.
    EXPECT_NE(script.startPlaces(), script.endPlaces());
}

// The demo's loop may sleep through every moment it names: the picture
// does not change before then, and does change once it has passed; while
// it says "now" a ball is gliding.
TEST(DragDemo, ItNamesEveryChangeAndNothingElse) {
    const demo::DragScript script = demo::DragScript::planned(demo::smallBoard());
    // Exact comparison is intended: a resting picture must repeat the very same values.
    const auto same = [](const demo::DragScript::Pose& a, const demo::DragScript::Pose& b) {
        return a.balls == b.balls && a.held == b.held && a.move == b.move && a.solved == b.solved;
    };
    int glides = 0, rests = 0;
    for (double t = 0.0; t < script.loopSeconds(); t += 0.037) {
        const double until = script.untilChange(t);
        // Zero means a ball is gliding now, so 0.01 s later the pose must already differ.
        if (until == 0.0) {
            ++glides;
            EXPECT_FALSE(same(script.at(t), script.at(t + 0.01))) << t;
            continue;
        }
        ++rests;
        // Probes just before and just after the named moment: with 0.5 s to wait, the pose must be
        // unchanged at 0.4995 s and different at 0.52 s.
        EXPECT_TRUE(same(script.at(t), script.at(t + until * 0.999))) << t;
        EXPECT_FALSE(same(script.at(t), script.at(t + until + 0.02))) << t;
    }
    EXPECT_GT(glides, 0);
    EXPECT_GT(rests, glides) << "most of the loop is still";
}

TEST(DragDemo, TheExampleGroupMeetsEachModesRuleOnAnyCells) {
    // Cell colours for one group: four different ones, the same reversed, all alike, and all
    // Colors::Deafult. The reversed set catches an answer that ignores which cell has which colour
    // in a mode that reads them.
    const std::array<Colors, 4> cellSets[] = {
        {Colors::Blue, Colors::Cream, Colors::Yellow, Colors::Orange},
        {Colors::Orange, Colors::Yellow, Colors::Cream, Colors::Blue},
        {Colors::Orange, Colors::Orange, Colors::Orange, Colors::Orange},
        {Colors::Deafult, Colors::Deafult, Colors::Deafult, Colors::Deafult},
    };
    for (const GameMode& mode : kGameModes)
        for (const auto& cells : cellSets)
            EXPECT_TRUE(mode.meetsRule(0, demo::solvedGroup(mode.id, cells)))
                << mode.name << " on cells starting " << static_cast<int>(cells[0]);
}

}  // namespace
}  // namespace quartet::test
