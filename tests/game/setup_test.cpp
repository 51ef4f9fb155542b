/*
 * Checks the board a round starts from: where the cells stand, which place each slot area reports
 * and which ball lies on each cell. The cell shuffle is already done when the rig has started,
 * while the balls are looked at after a first frame. Both steps draw random places until a free
 * one turns up, so the tests also cover scenes with too few free places and replay the draws from
 * a known seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "game/correct_pos.h"
#include "game_fixture.h"

namespace quartet::test {
namespace {

// The cell must have a CorrectPos among its children, as the result is used without a check.
int slotPanel(const engine::GameObject& cell) { return cell.findInChildren<CorrectPos>()->Panel; }

TEST(GameSetup, ModesOtherThanColors2KeepTheCellsAndTheirPlaces) {
    for (GameType mode : {GameType::Normal, GameType::Colors, GameType::Math}) {
        GameRig rig;
        rig.start({.mode = mode});
        rig.frame();
        for (int g = 0; g < 4; ++g)
            for (int p = 0; p < 4; ++p) {
                EXPECT_EQ(rig.cell(g, p).position(), cellCentre(g, p));
                EXPECT_EQ(slotPanel(rig.cell(g, p)), p);
                // True means the place is still free; the Colors2 shuffle clears the flag of each
                // place it takes.
                EXPECT_TRUE(rig.gamePlay().abcds[g].abcds[p]) << "shuffle place " << g << p << " was used";
            }
    }
}

TEST(GameSetup, Colors2ShufflesEachGroupOverItsOwnPlacesAndRewritesPanels) {
    int movedCells = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        GameRig rig(seed);
        rig.start({.mode = GameType::Colors2});
        GamePlay& gp = rig.gamePlay();
        for (int g = 0; g < 4; ++g) {
            std::set<int> panels;
            for (int p = 0; p < 4; ++p) {
                EXPECT_FALSE(gp.abcds[g].abcds[p]) << "seed " << seed;
                const engine::GameObject& cell = rig.cell(g, p);
                const int k = slotPanel(cell);
                panels.insert(k);
                // The cell took all three coordinates of the place whose index its slot reports.
                const engine::Vec3 place = cellCentre(g, k);
                // The depth is compared too, because the cell must take the z of its new place and
                // not keep its own.
                EXPECT_EQ(cell.position(), (engine::Vec3{place.x, place.y, kPlaceDepth})) << "seed " << seed;
                EXPECT_EQ(cell.findInChildren<CorrectPos>()->Group, g);
                if (k != p) ++movedCells;
            }
            // The set drops duplicates, so four entries mean that no two cells of the group took
            // the same place.
            EXPECT_EQ(panels.size(), 4u) << "group " << g << " seed " << seed;
        }
        EXPECT_TRUE(rig.h.platform.errors.empty());
    }
    // A single shuffle may leave a group as it was, so moved cells are counted over all twenty
    // seeds and only a total of zero fails.
    EXPECT_GT(movedCells, 0);
}

TEST(GameSetup, SixteenBallsOnSixteenCellsAtCellPositionAndTemplateDepth) {
    for (GameType mode : {GameType::Normal, GameType::Colors2}) {
        GameRig rig;
        // The scene is built directly here and not through start, so the limit has to be stored by
        // hand.
        rig.h.store.setInt("Time", 120);
        // Every template at a depth of its own, none of them the cells' depth
        // or the resting depth, so each ball shows where its z came from.
        std::map<int, float> templateDepth;  // by the template's number
        rig.h.build([&](engine::Scene& scene) {
            buildGameScene(scene, {.mode = mode});
            GamePlay& gp = *scene.find("GamePlay")->get<GamePlay>();
            for (int k = 0; k < 4; ++k)
                for (int n = 0; n < 4; ++n) {
                    engine::GameObject& ball = *gp.InstBalls[k].InstBall[n];
                    const engine::Vec3 at = ball.position();
                    // The sixteen depths run from -0.9 for the first template to -0.15 for the
                    // last, in steps of 0.05.
                    const float z = -0.9f + 0.05f * static_cast<float>(k * 4 + n);
                    ball.setPosition({at.x, at.y, z});
                    templateDepth[ball.get<Move>()->number] = z;
                }
        });
        rig.frame();
        std::multiset<int> numbers;
        for (int g = 0; g < 4; ++g)
            for (int p = 0; p < 4; ++p) {
                const engine::GameObject& ball = rig.ball(g, p);
                const engine::Vec3 cell = rig.cell(g, p).position();
                const int number = rig.move(ball).number;
                // The number leads back to the template the ball came from, so x and y are checked
                // against the cell and z against that template.
                EXPECT_EQ(ball.position(), (engine::Vec3{cell.x, cell.y, templateDepth.at(number)}));
                numbers.insert(number);
            }
        // Each template was spawned exactly once.
        std::multiset<int> expected;
        for (const auto& group : kGroupNumbers) expected.insert(group.begin(), group.end());
        EXPECT_EQ(numbers, expected);
        EXPECT_TRUE(rig.h.platform.errors.empty());
    }
}

TEST(GameSetup, ASceneWithTooFewShufflePlacesEndsWithOneErrorInsteadOfHanging) {
    GameRig rig;
    // Four cells share three places, so the last cell can draw forever without finding a free one
    // unless the draws are bounded.
    rig.start({.mode = GameType::Colors2, .placesInGroupA = 3});
    ASSERT_EQ(rig.h.platform.errors.size(), 1u);
    // The last cell of group A found no place and stayed where the scene put it.
    EXPECT_EQ(rig.cell(0, 3).position(), cellCentre(0, 3));
    EXPECT_EQ(slotPanel(rig.cell(0, 3)), 3);
    rig.frame();
    EXPECT_EQ(rig.h.platform.errors.size(), 1u);
}

TEST(GameSetup, APrefilledBallEntryEndsWithOneErrorInsteadOfHanging) {
    GameRig rig;
    rig.start({.prefillBallEntry = true});
    rig.frame();
    ASSERT_EQ(rig.h.platform.errors.size(), 1u);
    int balls = 0;
    // The prefilled entry holds something without a Move and is not counted. It leaves 15 free
    // entries for 16 balls, so one ball finds no place.
    for (const TheBalls& group : rig.gamePlay().theBalls)
        for (const engine::ObjectRef& ball : group.balls)
            if (ball && ball->get<Move>()) ++balls;
    EXPECT_EQ(balls, 15);
}

TEST(GameSetup, BoundingTheDrawsDoesNotChangeThemForASoundScene) {
    // Replaying the documented draw order by hand gives the same board.
    GameRig rig(42);
    rig.start({.mode = GameType::Colors2});
    rig.frame();
    // The same seed gives the same sequence, so one draw more or less in the game would shift
    // everything after it and break the comparison.
    engine::Random random(42);
    for (int g = 0; g < 4; ++g) {
        std::array<bool, 4> used{};
        for (int p = 0; p < 4; ++p) {
            int k;
            // Rejected draws use up the sequence as well, so they have to be repeated here just as
            // the game makes them.
            do k = random.range(0, 4);
            while (used[k]);
            used[k] = true;
            EXPECT_EQ(slotPanel(rig.cell(g, p)), k);
        }
    }
    std::array<std::array<bool, 4>, 4> filled{};
    // The template groups are spawned in this order, not by index; another order would put other
    // numbers on the same cells.
    for (int k : {2, 0, 1, 3})
        for (int n = 0; n < 4; ++n) {
            int g, p;
            do {
                // A taken cell causes both values to be drawn again, group first and then place.
                g = random.range(0, 4);
                p = random.range(0, 4);
            } while (filled[g][p]);
            filled[g][p] = true;
            EXPECT_EQ(rig.move(rig.ball(g, p)).number, kGroupNumbers[k][n]);
        }
}

}  // namespace
}  // namespace quartet::test
