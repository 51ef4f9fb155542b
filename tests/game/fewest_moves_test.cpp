#include <gtest/gtest.h>

#include <optional>
#include <queue>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "drawn_board.h"
#include "game/fewest_moves.h"
#include "game/fewest_moves_group_table.h"
#include "game/game_modes.h"
#include "game/par_job.h"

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
    std::optional<int> estimate = std::nullopt;  // where the estimate must reach a figure of its own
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
    // Math cycles round A's outer corner A0, whose only neighbours are A1
    // and A2. Each case changes a solved board: A0 1, A1 2, A2 6, A3 7.
    {
        auto math = [](std::vector<std::pair<int, std::string>> changes) {
            std::vector<std::string> fill = {"1", "2", "6", "7", "4", "5", "9", "10", "16", "17", "21", "22", "19", "20", "24", "25"};
            for (const auto& [cell, ball] : changes) fill[cell] = ball;
            return realBoard(GameType::Math, fill);
        };
        // A0 2, A1 6, A2 1: park A1's 6, 2 steps to A1, 1 to A0, 6 comes
        // back to A2. One move per ball and one for the cycle.
        out.push_back({"MathThreeCycleRoundAShutCorner", math({{0, "2"}, {1, "6"}, {2, "1"}}), 4, 4});
        // A0 2, A1 7, A3 1: 1 cannot reach A0 from A3 while A1 and A2 are
        // full, and A1 is full again once 2 steps into it: 7 and 2 both
        // park, 1 goes in, 7 and 2 come back.
        out.push_back({"MathThreeCycleIntoAShutCornerFromAfar", math({{0, "2"}, {1, "7"}, {3, "1"}}), 5, 5});
        // A0 10 and B3 1 traded, A1 and A2 in place: one of them steps out
        // and back, and one of the pair parks, since neither can go home
        // before the other has left.
        out.push_back({"MathSwapOfAShutCornerAndAFarCell", math({{0, "10"}, {7, "1"}}), 5});
    }
    // Math balls that hold one another up with no spare move to lend.
    // Each is one move more than a move per wrong cell.
    // D2's 2 is shut in by D0's 19, D3's 25 and the parked 24 that waits
    // for D2: 24 steps aside, 2 goes to A1, 24 comes back.
    out.push_back({"MathBallShutInByTheParkedBallThatWaitsForIt",
                   draw(GameType::Math, {"A0:1 A1. P. B0:4 B1:5", "A2:6 A3:7 P. B2:9 B3:10", "P. P. P. P. P.",
                                         "C0:16 C1:17 P. D0:19 D1:20", "C2:21 C3:22 P:24 D2:2 D3:25"}),
                   3, 3});
    // 7 on the cross's top cell can reach only B0, not its A3, while 4
    // stands below it; 4 reaches B0 only through 7's cell. One steps aside.
    out.push_back({"MathTwoParkedBallsInEachOthersWay",
                   draw(GameType::Math, {"A0:1 A1:2 P:7 B0. B1:5", "A2:6 A3. P:4 B2:9 B3:10", "P. P. P. P. P.",
                                         "C0:16 C1:17 P. D0:19 D1:20", "C2:21 C3:22 P. D2:24 D3:25"}),
                   3, 3});
    // The chain 2 -> A1, 1 -> A0, 9 -> B2, 10 -> B3, 4 -> B0 needs one
    // move more: 4 cannot leave B3 while B1's 5, B2's 10 and the parked 2
    // stand round it. That move may be 2's, so the parts are then tested
    // for blocking one another as if that chain's balls were gone, its
    // parked 2 too: else D's 20 would seem to have no way home past it.
    out.push_back({"MathChainShutInBesideTheCrossAndAnotherChainPastIt",
                   draw(GameType::Math, {"A0:9 A1:1 P:6 B0. B1:5", "A2. A3:7 P. B2:10 B3:4", "P. P. P. P. P:2",
                                         "C0:16 C1:17 P:20 D0. D1:19", "C2:21 C3:22 P. D2:24 D3:25"}),
                   9, 9});
    // 2, on the cross's top cell, can go only into A1 or on to A0; 1, below
    // it, has no way to A0 but through 2's cell and A1. In either order a
    // move per ball fails (the test of every order sees that: one more),
    // and the cheapest way out is 6 stepping out of A2 and back, which
    // lets 1 in from below: four moves.
    out.push_back({"MathTwoParkedBallsThatBlockEitherOrder",
                   draw(GameType::Math, {"A0. A1. P:2 B0:4 B1:5", "A2:6 A3:7 P:1 B2:9 B3:10", "P. P. P. P. P.",
                                         "C0:16 C1:17 P. D0:19 D1:20", "C2:21 C3:22 P. D2:24 D3:25"}),
                   4, 3});
    // Colors2 reads each cell's own colour.
    {
        auto fill = colorsSolved();
        const std::string colours = "ooooyyyybbbbcccc";
        std::swap(fill[0], fill[15]);  // two blocked corners, far apart
        out.push_back({"Colors2BlockedCorners", realBoard(GameType::Colors2, fill, colours), 7});
    }
    // A corner with one free neighbour is open, whatever its other
    // neighbour holds: D3's Yellow leaves by D1 at once for B2, the parked
    // Cream takes D3, C0's Cream D1, the parked Blue C0. Four moves, one for
    // each wrong cell.
    out.push_back({"NormalCornerBesideAFreeCellIsOpen",
                   draw(GameType::Normal, {"A0:O A1:O P. B0:Y B1:Y", "A2:O A3:O P:B B2. B3:Y", "P. P. P. P. P.",
                                           "C0:C C1:B P:C D0:C D1.", "C2:B C3:B P. D2:C D3:Y"}),
                   4});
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
    EXPECT_LE(fewestMovesEstimate(c.board), *c.fewest);
    if (c.estimate) {
        EXPECT_EQ(fewestMovesEstimate(c.board), *c.estimate);
    }
    ASSERT_EQ(par.kind, Par::Kind::Proven);
    EXPECT_EQ(par.moves, *c.fewest);
    EXPECT_EQ(static_cast<int>(par.plan.size()), *c.fewest);
    std::string why;
    EXPECT_TRUE(playsOut(c.board, par.plan, why)) << why;
}

INSTANTIATE_TEST_SUITE_P(KnownBoards, ParTable, ::testing::ValuesIn(parCases()),
                         [](const auto& info) { return info.param.name; });

// --- one group's table ----------------------------------------------------------

// Group A's shape: cell 0 the outer corner beside 1 and 2; 1, 2 and 3 touch
// the cross; 3 is beside 1 and 2.
GroupMoveTable groupAShape() { return GroupMoveTable(4, {0b0110, 0b1001, 0b1001, 0b0110}, 0b1110); }

struct GroupCase {
    std::string name;
    std::array<std::uint8_t, 4> held;  // E: empty, F: another group's ball, 0..3: the own ball of that cell
    int moves;
};

TEST(GroupMoveTable, CountsTheFewestMovesOfTheGroupsOwnBalls) {
    constexpr std::uint8_t E = GroupMoveTable::kEmpty, F = GroupMoveTable::kForeign;
    auto own = [](int k) { return static_cast<std::uint8_t>(GroupMoveTable::kOwn + k); };
    const GroupMoveTable table = groupAShape();
    const std::vector<GroupCase> cases = {
        {"solved", {own(0), own(1), own(2), own(3)}, 0},
        {"every own ball outside, other balls in", {F, F, F, F}, 4},
        {"every own ball outside, the cells empty", {E, E, E, E}, 4},
        // no way into the corner while 1 and 2 are full
        {"the corner empty, its neighbours in place", {E, own(1), own(2), own(3)}, 3},
        {"the corner and one neighbour empty", {E, E, own(2), own(3)}, 2},
        // the corner's neighbour steps out and back to let the other ball go
        {"another ball in the shut corner", {F, own(1), own(2), own(3)}, 3},
        // 0 steps out, 1 goes out through its cell, 0 comes home, 1 comes back
        {"the corner and its neighbour traded", {own(1), own(0), own(2), own(3)}, 4},
        // 3's way to the corner is shut by 1 and 2: one of them steps out and back
        {"the corner's ball on the far cell", {E, own(1), own(2), own(0)}, 4},
        {"two cells beside the cross traded", {own(0), own(3), own(2), own(1)}, 3},
    };
    const auto kept = GroupMoveTable::of(4, {0b0110, 0b1001, 0b1001, 0b0110}, 0b1110);
    for (const GroupCase& c : cases) {
        EXPECT_EQ(table.movesFrom(c.held), c.moves) << c.name;
        EXPECT_EQ(kept->movesFrom(c.held), c.moves) << c.name << ", from the kept table";
    }
}

// --- the search against an exact answer found another way ---------------------

// The fewest moves by a plain A* over whole boards, sharing nothing with the
// search under test but the drag rules (routeBetween, afterMove) and the goal
// (goalsOf): its estimate is the plainest there is, one move per group cell
// without its class, the least over the ways of meeting the rule. Nothing
// when no plan exists within `maxBoards` boards.
std::optional<int> referenceFewest(const Board& start, std::size_t maxBoards) {
    const auto goals = goalsOf(start);
    if (goals.empty()) return std::nullopt;
    // One ball per class stands for all of its class.
    std::unordered_map<int, std::vector<int>> ballsOfClass;
    for (int b = 0; b < static_cast<int>(start.balls.size()); ++b)
        ballsOfClass[classOf(start.mode, start.balls[b])].push_back(b);
    auto keyOf = [&](const Board& b) {
        std::string k(b.cells.size(), '\0');
        for (std::size_t i = 0; i < b.cells.size(); ++i)
            if (b.ballOn[i] != kFree) k[i] = static_cast<char>(classOf(b.mode, b.balls[b.ballOn[i]]) + 1);
        return k;
    };
    auto boardOf = [&](const std::string& k) {
        Board b = start;
        std::unordered_map<int, std::size_t> used;
        for (std::size_t i = 0; i < k.size(); ++i) {
            if (k[i] == 0) {
                b.ballOn[i] = kFree;
                continue;
            }
            const int cls = k[i] - 1;
            b.ballOn[i] = ballsOfClass[cls][used[cls]++];
        }
        return b;
    };
    auto estimate = [&](const std::string& k) {
        int best = 1 << 20;
        for (const auto& need : goals) {
            int wrong = 0;
            for (std::size_t i = 0; i < k.size(); ++i)
                if (need[i] >= 0 && k[i] != need[i] + 1) ++wrong;
            best = std::min(best, wrong);
        }
        return best;
    };
    using Open = std::pair<int, std::string>;  // f, board
    std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
    std::unordered_map<std::string, int> g;
    const std::string first = keyOf(start);
    g[first] = 0;
    open.push({estimate(first), first});
    while (!open.empty() && g.size() <= maxBoards) {
        const auto [f, k] = open.top();
        open.pop();
        const int gk = g[k];
        const int h = estimate(k);
        if (f != gk + h) continue;  // reached more cheaply since
        const Board b = boardOf(k);
        if (isSolved(b)) return gk;
        for (int from = 0; from < static_cast<int>(b.cells.size()); ++from) {
            if (b.ballOn[from] == kFree) continue;
            for (int to = 0; to < static_cast<int>(b.cells.size()); ++to) {
                if (b.ballOn[to] != kFree) continue;
                const auto route = routeBetween(b, from, to);
                if (route.empty()) continue;
                const std::string child = keyOf(afterMove(b, {b.ballOn[from], route}));
                const auto at = g.find(child);
                if (at != g.end() && at->second <= gk + 1) continue;
                g[child] = gk + 1;
                open.push({gk + 1 + estimate(child), child});
            }
        }
    }
    return std::nullopt;
}

// The board as rows of classes ('.' free), for a failure's message.
std::string picture(const Board& board) {
    int columns = 0, rows = 0;
    for (const PlanCell& cell : board.cells) {
        columns = std::max(columns, cell.column + 1);
        rows = std::max(rows, cell.row + 1);
    }
    std::vector<std::string> lines(rows, std::string(columns * 3, ' '));
    for (std::size_t i = 0; i < board.cells.size(); ++i) {
        const std::string text =
            board.ballOn[i] == kFree ? "." : std::to_string(classOf(board.mode, board.balls[board.ballOn[i]]));
        lines[board.cells[i].row].replace(board.cells[i].column * 3, text.size(), text);
    }
    std::string out;
    for (const std::string& line : lines) out += "\n" + line;
    return out;
}

// A solved board of the real layout in each mode.
Board solvedBoard(GameType mode) {
    switch (mode) {
        case GameType::Math:
            return realBoard(mode, {"1", "2", "6", "7", "4", "5", "9", "10", "16", "17", "21", "22", "19", "20", "24", "25"});
        case GameType::Colors2: return realBoard(mode, colorsSolved(), "ooooyyyybbbbcccc");
        default: return realBoard(mode, colorsSolved());
    }
}

// The board after `moves` random legal drags.
Board scrambled(Board board, int moves, std::mt19937& random) {
    for (int m = 0; m < moves; ++m) {
        std::vector<std::pair<int, std::vector<int>>> options;
        for (int from = 0; from < static_cast<int>(board.cells.size()); ++from) {
            if (board.ballOn[from] == kFree) continue;
            for (int to = 0; to < static_cast<int>(board.cells.size()); ++to)
                if (board.ballOn[to] == kFree)
                    if (auto route = routeBetween(board, from, to); !route.empty())
                        options.emplace_back(board.ballOn[from], std::move(route));
        }
        const auto& [ball, route] = options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(random)];
        board = afterMove(board, {ball, route});
    }
    return board;
}

// The search proves the plain A*'s minimum for the board, and its estimate
// is never above the moves left, at the start and at every board along the
// proven plan.
void expectTheMinimumAlongAProvenPlan(const Board& board, int fewest) {
    const Par par = fewestMoves(board);
    ASSERT_EQ(par.kind, Par::Kind::Proven);
    EXPECT_EQ(par.moves, fewest);
    Board along = board;
    for (int k = 0; k <= par.moves; ++k) {
        EXPECT_LE(fewestMovesEstimate(along), fewest - k) << "after " << k << " moves of the plan:" << picture(along);
        if (k < par.moves) along = afterMove(along, par.plan[k]);
    }
    EXPECT_TRUE(isSolved(along));
}

// On boards some random drags from solved, in every mode.
TEST(ParSearch, AgreesWithAPlainSearchOnScrambledBoards) {
    std::mt19937 random(19);
    for (GameType mode : {GameType::Normal, GameType::Colors, GameType::Colors2, GameType::Math}) {
        int checked = 0;
        for (int round = 0; round < 24; ++round) {
            const Board board = scrambled(solvedBoard(mode), 3 + round % 6, random);
            const std::optional<int> fewest = referenceFewest(board, 400'000);
            if (!fewest) continue;  // too far for the plain search: not a check of anything
            ++checked;
            SCOPED_TRACE(std::string(modeOf(mode).name) + " board " + std::to_string(round) + ", fewest " +
                         std::to_string(*fewest));
            expectTheMinimumAlongAProvenPlan(board, *fewest);
        }
        EXPECT_GE(checked, 20) << modeOf(mode).name << ": too few boards within the plain search's reach";
    }
}

// Math has an estimate of its own (every ball has a cell of its own, so
// each group's own balls and each chain of balls waiting for one another
// can be counted), and the most ways to be wrong: boards scrambled deeper,
// where shut corners, cycles and parked balls meet.
TEST(ParSearch, AgreesWithAPlainSearchOnDeeperMathScrambles) {
    std::mt19937 random(2026);
    int checked = 0;
    for (int round = 0; round < 60; ++round) {
        const Board board = scrambled(solvedBoard(GameType::Math), 8 + round % 12, random);
        const std::optional<int> fewest = referenceFewest(board, 1'000'000);
        if (!fewest) continue;  // too far for the plain search
        ++checked;
        SCOPED_TRACE("board " + std::to_string(round) + ", fewest " + std::to_string(*fewest) + picture(board));
        expectTheMinimumAlongAProvenPlan(board, *fewest);
    }
    EXPECT_GE(checked, 40) << "too few boards within the plain search's reach";
}

// The search gives every board that parks a ball one estimate, whichever
// parking cell the ball takes (and a parked ball moved on to another
// parking cell keeps its board's estimate), so it estimates a parked ball
// once, not once per cell. That holds only while the estimate reads
// nothing but what the group cells hold: here it must stay so, on boards
// of every depth, in every mode but Math. Math's estimate reads the parking
// cells too (a ball parked beside a part, or in another's way home), and
// there the search estimates each board.
TEST(ParSearch, TheEstimateDoesNotCareWhichParkingCellAParkedBallTakes) {
    std::mt19937 random(7);
    for (GameType mode : {GameType::Normal, GameType::Colors, GameType::Colors2}) {
        int compared = 0;
        for (int round = 0; round < 30; ++round) {
            const Board board = scrambled(solvedBoard(mode), 2 + round, random);
            for (int from = 0; from < static_cast<int>(board.cells.size()); ++from) {
                if (board.ballOn[from] == kFree) continue;
                const bool parked = board.cells[from].group < 0;
                std::optional<int> first;
                for (int to = 0; to < static_cast<int>(board.cells.size()); ++to) {
                    if (board.ballOn[to] != kFree || board.cells[to].group >= 0) continue;
                    const auto route = routeBetween(board, from, to);
                    if (route.empty()) continue;
                    const Board after = afterMove(board, {board.ballOn[from], route});
                    const int estimate = fewestMovesEstimate(after);
                    if (!first) first = parked ? fewestMovesEstimate(board) : estimate;
                    ++compared;
                    EXPECT_EQ(estimate, *first) << modeOf(mode).name << ", the ball on cell " << from << " parked on cell "
                                                << to << ":" << picture(board);
                }
            }
        }
        EXPECT_GE(compared, 500) << modeOf(mode).name << ": too few parking moves to compare";
    }
}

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

// The hint on a device too slow for its budget: every search is cut short,
// the first before any plan is found. Each hint is still a legal drag, and
// a player who takes one after another wins (none of them leads round in
// circles). A budget of nothing makes the first search one slice long on
// any machine.
TEST(Hints, CutShortEveryTimeTheyStillLeadToAWin) {
    std::mt19937 random(23);
    std::vector<std::pair<std::string, Board>> boards = {{"scrambled Math", scrambledMath()}};
    for (GameType mode : {GameType::Normal, GameType::Colors, GameType::Colors2, GameType::Math})
        for (int k = 0; k < 3; ++k)
            boards.emplace_back(std::string(modeOf(mode).name) + " board " + std::to_string(k),
                                scrambled(solvedBoard(mode), 40, random));
    for (const auto& [name, start] : boards) {
        SCOPED_TRACE(name);
        PlanGuide guide;
        Board board = start;
        int moves = 0, headingOnly = 0;
        while (!isSolved(board) && moves < 200) {
            const auto hint = guide.next(board, std::chrono::steady_clock::duration::zero());
            ASSERT_TRUE(hint) << "after " << moves << " moves:" << picture(board);
            if (moves == 0 && name == "scrambled Math") {
                EXPECT_EQ(hint->movesLeft, 0) << "one slice of search found a whole plan: the fallback went untested";
            }
            headingOnly += hint->movesLeft == 0;
            std::string why;
            ASSERT_TRUE(playsOut(board, {hint->move}, why) || why == "the board is not solved at the end")
                << why << picture(board);
            board = afterMove(board, hint->move);
            ++moves;
        }
        EXPECT_TRUE(isSolved(board)) << "not won after " << moves << " hints:" << picture(board);
        if (name == "scrambled Math") {
            EXPECT_GT(headingOnly, 0);
        }
    }
}

// Where the par search runs in slices between frames (the page), a still
// round gives it time only while it keeps the loop running: an easy board
// must be proven without a single input.
TEST(ParJobInSlices, KeepsTheLoopRunningUntilAnEasyBoardIsProven) {
    engine::SlicedJobRunner runner;
    auto job = std::make_shared<ParJob>(realBoard(GameType::Colors, [] {
        auto fill = colorsSolved();
        std::swap(fill[3], fill[6]);
        return fill;
    }()));
    runner.start(job);
    int frames = 0;
    while (runner.wantsFrames() && frames < ParJob::kAwakeSteps) {
        runner.betweenFrames();
        ++frames;
    }
    ASSERT_TRUE(job->done());
    EXPECT_FALSE(runner.wantsFrames());
    EXPECT_EQ(job->par().kind, Par::Kind::Proven);
    EXPECT_EQ(job->par().moves, 3);
}

}  // namespace
}  // namespace quartet::planner
