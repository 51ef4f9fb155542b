#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "drawn_board.h"
#include "game/fewest_moves.h"

namespace quartet::planner {
namespace {

// The whole board as the game lays it out: four 2 x 2 groups in the corners
// of a 5 x 5 grid, the cross between them of parking cells. `fill` names the
// ball of each group cell in slot order (A0 A1 A2 A3 B0 ... D3).
Board realBoard(GameType mode, const std::vector<std::string>& fill, const std::string& cellColours = "") {
    auto at = [&](int group, int slot) {
        const int i = group * 4 + slot;
        std::string t = std::string(1, static_cast<char>('A' + group)) + static_cast<char>('0' + slot);
        if (!cellColours.empty()) t += cellColours[i];
        return t + ":" + fill[i];
    };
    std::vector<std::string> rows = {
        at(0, 0) + " " + at(0, 1) + " P. " + at(1, 0) + " " + at(1, 1),
        at(0, 2) + " " + at(0, 3) + " P. " + at(1, 2) + " " + at(1, 3),
        "P. P. P. P. P.",
        at(2, 0) + " " + at(2, 1) + " P. " + at(3, 0) + " " + at(3, 1),
        at(2, 2) + " " + at(2, 3) + " P. " + at(3, 2) + " " + at(3, 3),
    };
    return draw(mode, rows);
}

// Colors wants Orange in A, Yellow in B, Blue in C, Cream in D.
std::vector<std::string> colorsSolved() {
    return {"O", "O", "O", "O", "Y", "Y", "Y", "Y", "B", "B", "B", "B", "C", "C", "C", "C"};
}

struct ParCase {
    std::string name;
    Board board;
    std::optional<int> fewest;  // nothing: no plan exists
    friend void PrintTo(const ParCase& c, std::ostream* out) { *out << c.name; }
};

std::vector<ParCase> parCases() {
    std::vector<ParCase> out;
    auto swapped = [](int a, int b) {
        auto fill = colorsSolved();
        std::swap(fill[a], fill[b]);
        return fill;
    };
    // A's inner cell and B's inner cell (both beside the cross) swapped:
    // park one, move the other, bring the parked one.
    out.push_back({"SwapBesideTheCross", realBoard(GameType::Colors, swapped(3, 6)), 3});
    // The same swap between the outer corners, each shut in by two balls
    // that belong there: each corner's neighbour steps out and back.
    out.push_back({"SwapBetweenBlockedCorners", realBoard(GameType::Colors, swapped(0, 5)), 7});
    out.push_back({"SolvedIsZero", realBoard(GameType::Colors, colorsSolved()), 0});
    // Normal takes any colour per group: the Colors layout is already solved,
    // and so is one with the groups' colours traded.
    {
        auto fill = colorsSolved();
        for (int i = 0; i < 4; ++i) std::swap(fill[i], fill[12 + i]);
        out.push_back({"NormalAnyColourPerGroup", realBoard(GameType::Normal, fill), 0});
        std::swap(fill[3], fill[6]);
        out.push_back({"NormalSwapBesideTheCross", realBoard(GameType::Normal, fill), 3});
    }
    // Math: one number out of its place, two numbers trading places.
    {
        std::vector<std::string> fill = {"1", "2", "6", "7", "4", "5", "9", "10", "16", "17", "21", "22", "19", "20", "24", "25"};
        out.push_back({"MathSolved", realBoard(GameType::Math, fill), 0});
        std::swap(fill[3], fill[4]);  // 7 on B0, 4 on A3
        // A3 is beside the cross; B0 too (its left neighbour is the cross).
        out.push_back({"MathSwapOfTwoOpenCells", realBoard(GameType::Math, fill), 3});
    }
    // Colors2 reads each cell's own colour.
    {
        auto fill = colorsSolved();
        const std::string colours = "ooooyyyybbbbcccc";
        std::swap(fill[0], fill[15]);  // two blocked corners, far apart
        out.push_back({"Colors2BlockedCorners", realBoard(GameType::Colors2, fill, colours), 7});
    }
    // The small boards the older planner's table proves by hand.
    out.push_back({"ThreeCycleWithOneParkingCell", draw(GameType::Math, {"A0:2 A1:6 --", "A2:1 A3:7 P."}), 6});
    out.push_back({"SwapWithOneParkingCellIsImpossible", draw(GameType::Math, {"A0:1 A1:2 --", "A2:7 A3:6 P."}), std::nullopt});
    out.push_back({"NormalOuterCornerNeedsRoomMadeFirst",
                   draw(GameType::Normal, {"A0:C A1:B P. B0:C B1:C", "A2:B A3:B P. B2:C B3:B"}), 11});
    out.push_back({"NoFreeCell", draw(GameType::Math, {"A0:2 A1:1", "A2:6 A3:7"}), std::nullopt});
    return out;
}

class ParTable : public ::testing::TestWithParam<ParCase> {};

TEST_P(ParTable, ProvesTheKnownMinimumWithAPlanThatPlaysOut) {
    const ParCase& c = GetParam();
    const Par par = fewestMoves(c.board);
    if (!c.fewest) {
        EXPECT_EQ(par.kind, Par::Kind::NoPlan);
        return;
    }
    ASSERT_EQ(par.kind, Par::Kind::Proven);
    EXPECT_EQ(par.moves, *c.fewest);
    EXPECT_EQ(static_cast<int>(par.plan.size()), *c.fewest);
    std::string why;
    EXPECT_TRUE(playsOut(c.board, par.plan, why)) << why;
}

INSTANTIATE_TEST_SUITE_P(KnownBoards, ParTable, ::testing::ValuesIn(parCases()),
                         [](const auto& info) { return info.param.name; });

// A scrambled Math board: sixteen numbers each on another group's cell.
Board scrambledMath() {
    return realBoard(GameType::Math,
                     {"25", "19", "17", "5", "22", "1", "16", "6", "10", "24", "2", "20", "9", "7", "21", "4"});
}

TEST(ParSearch, CutShortItGivesTheBestKnownPlanNeverBelowTheBound) {
    const Board board = scrambledMath();
    FewestMovesSearch search(board, SearchLimits{2000});
    while (!search.stepExpansions(100)) {
    }
    const Par& par = search.result();
    ASSERT_EQ(par.kind, Par::Kind::BestKnown) << "a board this far from solved is not proven in 2000 boards";
    EXPECT_EQ(par.moves, static_cast<int>(par.plan.size()));
    EXPECT_GE(par.moves, search.lowerBound());
    std::string why;
    EXPECT_TRUE(playsOut(board, par.plan, why)) << why;

    // Stopped by the caller: the same kind of answer.
    FewestMovesSearch stopped(board);
    stopped.stepExpansions(50);
    stopped.stop();
    EXPECT_TRUE(stopped.finished());
    EXPECT_EQ(stopped.result().kind, Par::Kind::BestKnown);
    EXPECT_TRUE(playsOut(board, stopped.result().plan, why)) << why;
}

TEST(ParSearch, InSlicesItEndsWhereTheWholeSearchEnds) {
    auto fill = colorsSolved();
    std::swap(fill[0], fill[5]);
    std::swap(fill[9], fill[14]);
    const Board board = realBoard(GameType::Colors, fill);
    const Par whole = fewestMoves(board);
    FewestMovesSearch sliced(board);
    int slices = 0;
    while (!sliced.stepExpansions(3)) ++slices;
    EXPECT_GT(slices, 1);
    ASSERT_EQ(sliced.result().kind, Par::Kind::Proven);
    EXPECT_EQ(sliced.result().moves, whole.moves);
}

// Time enough for any board here to be proven, however slow the machine:
// what is tested is the answer, not the speed.
constexpr auto kNoHurry = std::chrono::hours(1);

// A player who takes every hint from the start wins in exactly par moves;
// one who strays and then asks again is put back on a shortest way.
TEST(Hints, FollowingEveryHintWinsInParMoves) {
    auto fill = colorsSolved();
    std::swap(fill[0], fill[5]);
    std::swap(fill[3], fill[14]);
    std::swap(fill[8], fill[13]);
    const Board start = realBoard(GameType::Colors, fill);
    const Par par = fewestMoves(start);
    ASSERT_EQ(par.kind, Par::Kind::Proven);

    for (bool guided : {true, false}) {
        SCOPED_TRACE(guided ? "following the round's plan" : "asking afresh each time");
        PlanGuide guide;
        if (guided) guide.follow(start, par.plan, true);
        Board board = start;
        int moves = 0;
        while (!isSolved(board) && moves <= par.moves) {
            const auto hint = guided ? guide.next(board, kNoHurry) : quickNextMove(board, kNoHurry);
            ASSERT_TRUE(hint);
            EXPECT_TRUE(hint->optimal);
            EXPECT_EQ(hint->movesLeft, par.moves - moves);
            std::string why;
            ASSERT_TRUE(playsOut(board, {hint->move}, why) || why == "the board is not solved at the end") << why;
            board = afterMove(board, hint->move);
            ++moves;
        }
        EXPECT_TRUE(isSolved(board));
        EXPECT_EQ(moves, par.moves);
    }

    // Off the plan: park a ball that was in place; the next hint is the
    // first move of a shortest plan from there.
    PlanGuide guide;
    guide.follow(start, par.plan, true);
    Board strayed = start;
    const int from = 1, to = 2;  // A1 holds Orange, the cell beside it is parking
    ASSERT_EQ(strayed.cells[to].group, -1);
    strayed = afterMove(strayed, {strayed.ballOn[from], routeBetween(strayed, from, to)});
    const auto hint = guide.next(strayed, kNoHurry);
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->optimal);
    const Par fromThere = fewestMoves(strayed);
    EXPECT_EQ(hint->movesLeft, fromThere.moves);
    const Par afterHint = fewestMoves(afterMove(strayed, hint->move));
    EXPECT_EQ(afterHint.moves, fromThere.moves - 1);
}

}  // namespace
}  // namespace quartet::planner
