// The real scenes on a loop that sleeps until something is due, as the
// desktop's and the page's do. Any behaviour that keeps the loop awake for
// nothing shows here as sixty frames a second.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/par_job.h"
#include "scene_test_support.h"
#include "services/statistics_keys.h"

namespace scene_tests {
namespace {

constexpr double kWatched = 10.0;
// The clock changes once a second, each change settling in a few frames.
constexpr int kMostFramesWatched = 8 * static_cast<int>(kWatched);
// The par search's start, one slice a frame, and a frame to spare.
constexpr int kMostSearchFrames = quartet::ParJob::kAwakeSteps + 1;

class RestingRound : public ::testing::TestWithParam<GameType> {};

TEST_P(RestingRound, ARunningRoundWakesForItsClockOnlyAndStillEndsAndCountsAtItsTimeOut) {
    const GameType mode = GetParam();
    Game game(11);
    game.start(mode, 31);
    game.h.frames(3);
    // The par search runs first: it keeps the frames coming (its slices
    // between them are all it gets where there is no thread) until the
    // board is proven or its start is spent; then the round rests.
    int searchFrames = 0;
    while (game.h.engine.jobs().wantsFrames() && searchFrames < kMostSearchFrames) {
        game.h.frames(1);
        ++searchFrames;
    }
    ASSERT_LT(searchFrames, kMostSearchFrames);

    const int frames = game.h.restFor(kWatched);
    EXPECT_LT(frames, kMostFramesWatched);
    EXPECT_FALSE(game.play().youLose);

    // Nothing touched: the time-out comes on the sleeping loop, and the
    // round is counted as lost in its mode.
    game.h.restFor(25.0);
    EXPECT_TRUE(game.play().youLose);
    const quartet::ModeStatistics figures =
        quartet::keys::readStatistics(game.h.store, std::to_string(static_cast<int>(mode) + 1));
    EXPECT_EQ(figures.played, 1);
    EXPECT_EQ(figures.lost, 1);
    // Lost and counted, the round has nothing more to do.
    EXPECT_LT(game.h.restFor(kWatched), kMostFramesWatched);
}

INSTANTIATE_TEST_SUITE_P(AllModes, RestingRound, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return modeName(info.param); });

TEST(RestingMenu, OnlyTheBadgesPulseKeepsTheMenuAwake) {
    Game game(12);
    game.h.load(0);
    game.h.frames(3);
    // The pulse steps once a frame, at the frame's own time, but the loop
    // wakes and shows a picture for one frame in four: the badge's size at
    // every frame is the one a loop that woke for each frame gives it.
    const engine::GameObject& badge = game.h.object("Maker Badge");
    std::vector<std::pair<double, float>> seen;
    const engine::headless::Harness::RestReport rest =
        game.h.rest(2.0, [&](double now) { seen.emplace_back(now, badge.localScale().x); });
    EXPECT_GT(rest.frames, 100);
    EXPECT_LT(rest.shown, rest.frames / 3);
    Game every(12);
    every.h.load(0);
    every.h.frames(3);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        every.h.frame(i == 0 ? 0.0f : engine::headless::Harness::kFrame);
        EXPECT_NEAR(seen[i].first, i * static_cast<double>(engine::headless::Harness::kFrame), 1e-9) << "frame " << i;
        EXPECT_EQ(seen[i].second, every.h.object("Maker Badge").localScale().x) << "frame " << i;
    }
    game.h.object("Maker Badge").setActive(false);
    game.h.frames(3);
    EXPECT_LT(game.h.restFor(kWatched), kMostFramesWatched);
}

}  // namespace
}  // namespace scene_tests
