#include <gtest/gtest.h>

#include <string>

#include "game/group_glow.h"
#include "scene_test_support.h"

namespace scene_tests {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kPointerStep = 25.0f;

class GroupGlowTest : public ::testing::TestWithParam<GameType> {
protected:
    GameType mode() const { return GetParam(); }
    static bool glowing(const Game& game, int group) {
        return game.h.object("Group Glow " + std::string(1, static_cast<char>('A' + group))).activeSelf();
    }
    static bool meets(const Game& game, int group) {
        const auto& p = game.play();
        const bool flags[4] = {p.correct, p.correct1, p.correct2, p.correct3};
        return flags[group];
    }
    // Drags the ball resting at `from` to `to` (cells side by side) and lets go.
    static void drag(Game& game, Vec3 from, Vec3 to) {
        game.h.press(from);
        game.h.glide(from, to, kPointerStep);
        game.h.frames(3);
        game.h.release(to);
        game.h.frames(6);  // past the glow's settling
    }
};

// A group lights as it meets its rule and chimes once; taking one of its
// balls away dims it, without a sound; bringing it back lights it again.
// A ball carried through changes nothing until it is let go, and a pause
// (the balls hidden, the slot record empty) neither dims nor chimes.
TEST_P(GroupGlowTest, FollowsEachGroupsRuleAtRestAndChimesOnceAsItLights) {
    Game game(700 + static_cast<int>(mode()));
    game.start(mode(), 120);
    game.h.frame();
    for (int g = 0; g < 4; ++g) EXPECT_FALSE(glowing(game, g)) << "group " << g << " at the deal";

    const auto target = solve(game, mode());
    const int last = static_cast<int>(mode());
    const int panel = innerPanel(game, last);
    const Vec3 cross = solveAllButOne(game, target, last, panel);
    game.h.frames(5);
    for (int g = 0; g < 4; ++g) {
        EXPECT_EQ(meets(game, g), g != last) << "group " << g;
        EXPECT_EQ(glowing(game, g), g != last) << "group " << g;
    }
    EXPECT_EQ(game.h.audio.count("group_chime"), 1) << "three groups lit in one frame: one chime";

    // A lit group's inner ball taken out to the cross beside it: dim, silent.
    const int other = (last + 1) % 4;
    const Vec3 home = game.slotPlace(other, innerPanel(game, other));
    const Vec3 beside{home.x, cross.y, 0.0f};
    drag(game, home, beside);
    EXPECT_FALSE(meets(game, other));
    EXPECT_FALSE(glowing(game, other));
    EXPECT_EQ(game.h.audio.count("group_chime"), 1);

    // Carried back and still held on its cell: the rule is met, yet the glow waits for the release.
    game.h.press(beside);
    game.h.glide(beside, home, kPointerStep);
    game.h.frames(3);
    EXPECT_TRUE(meets(game, other));
    EXPECT_FALSE(glowing(game, other));
    game.h.release(home);
    game.h.frames(6);
    EXPECT_TRUE(glowing(game, other));
    EXPECT_EQ(game.h.audio.count("group_chime"), 2);

    // A pause hides the balls and empties the slot record; the glow holds, and continuing is silent.
    game.h.tap(game.h.object("Pause Button"));
    game.h.frames(5);
    EXPECT_FALSE(meets(game, other));
    EXPECT_TRUE(glowing(game, other));
    game.h.tap(game.h.object("Continue Button"));
    game.h.frames(5);
    EXPECT_TRUE(glowing(game, other));
    EXPECT_EQ(game.h.audio.count("group_chime"), 2);

    // The last ball home lights its group and wins the round.
    drag(game, cross, {game.slotPlace(last, panel).x, cross.y, 0.0f});
    drag(game, {game.slotPlace(last, panel).x, cross.y, 0.0f}, game.slotPlace(last, panel));
    EXPECT_TRUE(game.play().youWin);
    for (int g = 0; g < 4; ++g) EXPECT_TRUE(glowing(game, g)) << "group " << g << " on the win";
    EXPECT_EQ(game.h.audio.count("group_chime"), 3);
}

INSTANTIATE_TEST_SUITE_P(AllModes, GroupGlowTest, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return modeName(info.param); });

}  // namespace
}  // namespace scene_tests
