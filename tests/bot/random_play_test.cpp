#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>

#include "bot/board_reader.h"
#include "bot/round_player.h"
#include "engine/headless/harness.h"
#include "engine/visuals.h"
#include "game/game_modes.h"
#include "game/game_play.h"
#include "game/move.h"
#include "scenes/all_scenes.h"
#include "scenes/mode_content.h"
#include "services/stored_keys.h"

namespace quartet::bot {
namespace {

constexpr const auto& kModes = kModeIds;

// Whatever a player does with the pointer (and the connection) leaves every
// ball on a cell of its own, where it can be pressed again, and the round
// winnable: after a spell of random presses, slides, jumps, releases, lost
// connections and pauses, the bot still wins it.
TEST(RandomPlay, LeavesEveryBallOnACellOfItsOwnAndTheRoundWinnable) {
    for (GameType mode : kModes)
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            SCOPED_TRACE(scenes::gameSceneName(mode) + " seed " + std::to_string(seed));
            engine::headless::Harness h(seed);
            registerScenes(h.engine);
            h.store.setInt(keys::kTime, 300);
            h.load(scenes::gameSceneIndex(mode));
            h.frame();
            std::mt19937 random(static_cast<std::uint32_t>(seed * 31 + static_cast<int>(mode)));
            auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(random) < p; };
            auto any = [&](float range) { return std::uniform_real_distribution<float>(-range, range)(random); };
            const engine::ScreenSize screen = h.engine.screen();
            engine::Vec2 at{screen.width * 0.5f, screen.height * 0.4f};
            // The home button ends the round: a press there is no play in it.
            const engine::GameObject& home = h.object("Home Button");
            const engine::Vec2 homeAt = h.screenOf(home);
            const engine::Vec2 homeReach{home.get<engine::CanvasItem>()->size.x * 0.5f * h.engine.canvasScale(),
                                         home.get<engine::CanvasItem>()->size.y * 0.5f * h.engine.canvasScale()};
            auto onHome = [&](engine::Vec2 p) {
                return std::abs(p.x - homeAt.x) <= homeReach.x && std::abs(p.y - homeAt.y) <= homeReach.y;
            };
            bool down = false, paused = false;
            for (int frame = 0; frame < 60 * 40; ++frame) {
                if (chance(0.05)) at = {std::abs(any(1.0f)) * screen.width, std::abs(any(1.0f)) * screen.height};
                at = {at.x + any(12.0f), at.y + any(12.0f)};
                h.engine.pointerMove(at);
                if (!down && !onHome(at) && chance(0.04)) h.engine.pointerDown(at), down = true;
                else if (down && chance(0.03)) h.engine.pointerUp(at), down = false;
                if (chance(0.005)) h.engine.pointerGone();
                if (chance(0.004))
                    h.platform.reach = h.platform.reach == engine::Reachability::NotReachable
                                           ? engine::Reachability::ViaLocalAreaNetwork
                                           : engine::Reachability::NotReachable;
                if (!down && chance(0.003)) {
                    // The pause button, then the continue button, as a player taps them.
                    h.tap(h.object(paused ? "Continue Button" : "Pause Button"));
                    paused = !paused;
                }
                h.frame();
            }
            if (down) h.engine.pointerUp(at);
            h.platform.reach = engine::Reachability::ViaLocalAreaNetwork;
            if (paused) h.tap(h.object("Continue Button"));
            h.frames(5);

            const GamePlay& play = *h.object("GamePlay").get<GamePlay>();
            if (play.youWin) continue;  // the monkey won: nothing left to prove
            const auto board = readBoard(h.scene());
            ASSERT_TRUE(board) << "every ball stands on a cell's centre, one to a cell";
            for (const engine::GameObject* ball : board->balls)
                EXPECT_EQ(ball->position().z, Move::kRestingDepth) << ball->name();

            RoundPlayer player;
            for (int frame = 0; frame < 60 * 60 && !player.finished(); ++frame) {
                player.beforeFrame(h.engine);
                h.frame();
            }
            EXPECT_TRUE(play.youWin) << (player.stuck() ? "the planner found no way" : "not won in a minute");
        }
}

}  // namespace
}  // namespace quartet::bot
