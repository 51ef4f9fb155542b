#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bot/board_reader.h"
#include "bot/round_player.h"
#include "engine/headless/harness.h"
#include "game/game_modes.h"
#include "game/game_play.h"
#include "game/timer.h"
#include "scenes/all_scenes.h"
#include "scenes/mode_content.h"
#include "services/stored_keys.h"

namespace quartet::bot {
namespace {

constexpr const auto& kModes = kModeIds;
constexpr int kSeeds = 50;

struct Outcome {
    bool won = false;
    bool stuck = false;
    float seconds = 0.0f;
    int moves = 0;
    bool recordSet = false;
};

// One round of a mode at a limit, played by the bot through the pointer
// from the first frame until the round is over.
Outcome playRound(GameType mode, int limit, std::uint64_t seed) {
    engine::headless::Harness h(seed);
    registerScenes(h.engine);
    h.store.setInt(keys::kTime, limit);
    h.load(scenes::gameSceneIndex(mode));
    RoundPlayer player;
    for (int frame = 0; frame < 60 * (limit + 5) && !player.finished(); ++frame) {
        player.beforeFrame(h.engine);
        h.frame();
    }
    Outcome out;
    const GamePlay& play = *h.object("GamePlay").get<GamePlay>();
    out.won = play.youWin;
    out.stuck = player.stuck();
    out.seconds = h.object("Timer").get<Timer>()->timespend;
    out.moves = player.movesMade();
    const auto key = recordKey(mode, limit);
    out.recordSet = key && h.store.getFloat(*key) == out.seconds && out.seconds > 0.0f;
    return out;
}

class BotRound : public ::testing::TestWithParam<std::tuple<GameType, int>> {};

// Every seed's board is won in time by ordinary drags, and the round's best
// time is stored under the mode's key for that limit.
TEST_P(BotRound, WinsFromEverySeedInTime) {
    const auto [mode, limit] = GetParam();
    std::vector<float> seconds;
    std::vector<int> moves;
    for (int i = 0; i < kSeeds; ++i) {
        const std::uint64_t seed = 1000 + static_cast<std::uint64_t>(i) * 7919;
        const Outcome out = playRound(mode, limit, seed);
        EXPECT_TRUE(out.won) << scenes::gameSceneName(mode) << " limit " << limit << " seed " << seed
                             << (out.stuck ? " (the planner found no way)" : "") << " after " << out.moves << " moves";
        EXPECT_TRUE(out.recordSet) << "seed " << seed;
        seconds.push_back(out.seconds);
        moves.push_back(out.moves);
    }
    std::sort(seconds.begin(), seconds.end());
    std::sort(moves.begin(), moves.end());
    std::printf("%-8s limit %3d s: time median %.2f s, worst %.2f s; moves median %d, worst %d\n",
                scenes::gameSceneName(mode).c_str(), limit, seconds[kSeeds / 2], seconds.back(), moves[kSeeds / 2],
                moves.back());
}

INSTANTIATE_TEST_SUITE_P(AllModes, BotRound,
                         ::testing::Combine(::testing::ValuesIn(kModes), ::testing::Values(31, 60)),
                         [](const auto& info) {
                             return scenes::gameSceneName(std::get<0>(info.param)) + "_" +
                                    std::to_string(std::get<1>(info.param)) + "s";
                         });

// The board the bot reads is the game's own: sixteen group cells with their
// slots, nine parking cells in the cross, one ball a cell.
TEST(BoardReader, ReadsTheCellsTheBallsAndWhereEachStands) {
    engine::headless::Harness h(3);
    registerScenes(h.engine);
    h.store.setInt(keys::kTime, 60);
    h.load(scenes::gameSceneIndex(GameType::Colors2));
    h.frame();
    const auto read = readBoard(h.scene());
    ASSERT_TRUE(read);
    const planner::Board& board = read->board;
    EXPECT_EQ(board.cells.size(), 25u);
    EXPECT_EQ(board.balls.size(), 16u);
    int parking = 0, occupied = 0;
    for (std::size_t i = 0; i < board.cells.size(); ++i) {
        const planner::PlanCell& cell = board.cells[i];
        EXPECT_GE(cell.column, 0);
        EXPECT_LT(cell.column, 5);
        EXPECT_GE(cell.row, 0);
        EXPECT_LT(cell.row, 5);
        if (cell.group < 0) {
            ++parking;
            EXPECT_TRUE(cell.column == 2 || cell.row == 2) << "parking lies in the cross";
            EXPECT_EQ(board.ballOn[i], planner::kFree);
        } else {
            EXPECT_NE(board.ballOn[i], planner::kFree);
        }
        occupied += board.ballOn[i] != planner::kFree;
    }
    EXPECT_EQ(parking, 9);
    EXPECT_EQ(occupied, 16);
    // Each slot of each group once, wherever the shuffle put the cells.
    std::vector<int> slots(16, 0);
    for (const planner::PlanCell& cell : board.cells)
        if (cell.group >= 0) ++slots[cell.group * 4 + cell.slot];
    EXPECT_EQ(std::count(slots.begin(), slots.end(), 1), 16);
    EXPECT_FALSE(planner::isSolved(board));
}

}  // namespace
}  // namespace quartet::bot
