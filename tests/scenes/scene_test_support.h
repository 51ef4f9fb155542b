#pragma once

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/headless/harness.h"
#include "game/game_modes.h"
#include "game/correct_pos.h"
#include "game/game_play.h"
#include "game/move.h"
#include "game/panel_detect.h"
#include "game/panel_manager.h"
#include "game/timer.h"
#include "scenes/all_scenes.h"

// Helpers shared by the scene tests: a harness with the real scenes, and a
// solver that knows what each mode asks for (written from the rules, not
// from the scene content, so it checks that the content can be solved).
namespace scene_tests {

using quartet::Colors;
using quartet::GameType;

inline constexpr const auto& kModes = quartet::kModeIds;

inline int buildIndexOf(GameType mode) { return static_cast<int>(mode) + 1; }

inline std::string modeName(GameType mode) {
    switch (mode) {
        case GameType::Normal: return "Normal";
        case GameType::Colors: return "Colors";
        case GameType::Colors2: return "Colors2";
        case GameType::Math: return "Math";
    }
    return "?";
}

// The colour the Colors mode asks of each group, and the Math numbers by slot.
inline constexpr Colors kRequiredColour[4] = {Colors::Orange, Colors::Yellow, Colors::Blue, Colors::Cream};
inline constexpr int kRequiredNumbers[4][4] = {{1, 2, 6, 7}, {4, 5, 9, 10}, {16, 17, 21, 22}, {19, 20, 24, 25}};

struct Game {
    explicit Game(std::uint64_t seed) : h(seed) { quartet::registerScenes(h.engine); }

    engine::headless::Harness h;

    void start(GameType mode, int limit) {
        h.store.setInt("Time", limit);
        h.load(buildIndexOf(mode));
    }
    quartet::GamePlay& play() const { return *h.object("GamePlay").get<quartet::GamePlay>(); }
    quartet::Timer& timer() const { return *h.object("Timer").get<quartet::Timer>(); }
    quartet::PanelManager& drag() const { return *h.object("Positions").get<quartet::PanelManager>(); }

    // The balls as spawned, by group and cell.
    std::vector<engine::GameObject*> balls() const {
        std::vector<engine::GameObject*> all;
        for (const auto& group : play().theBalls)
            for (const auto& ball : group.balls) all.push_back(ball.get());
        return all;
    }
    // World centre of the slot area reporting (group, panel), wherever the
    // shuffle put its cell.
    engine::Vec3 slotPlace(int group, int panel) const { return cellForSlot(group, panel).position(); }
    engine::GameObject& cellForSlot(int group, int panel) const {
        for (const auto& cell : play().ABCD[group].abcd)
            if (cell->findInChildren<quartet::CorrectPos>()->Panel == panel) return *cell;
        throw std::runtime_error("no slot area reports that panel");
    }
    bool allCorrect() const {
        const auto& p = play();
        return p.correct && p.correct1 && p.correct2 && p.correct3;
    }
};

inline quartet::Move& moveOf(const engine::GameObject& ball) { return *ball.get<quartet::Move>(); }

// Which ball goes into which slot for a solved board: target[g][k] is the ball
// for slot k of group g.
inline std::array<std::array<engine::GameObject*, 4>, 4> solve(const Game& game, GameType mode) {
    std::vector<engine::GameObject*> free = game.balls();
    auto take = [&free](auto fits) -> engine::GameObject* {
        for (auto it = free.begin(); it != free.end(); ++it)
            if (fits(moveOf(**it))) {
                engine::GameObject* ball = *it;
                free.erase(it);
                return ball;
            }
        throw std::runtime_error("the scene has no ball for a slot");
    };
    std::array<std::array<engine::GameObject*, 4>, 4> target{};
    for (int g = 0; g < 4; ++g) {
        // Normal: a group takes four balls of the colour of the first free ball.
        const Colors normalColour = free.empty() ? Colors::Deafult : moveOf(*free.front()).color;
        for (int k = 0; k < 4; ++k) {
            switch (mode) {
                case GameType::Normal:
                    target[g][k] = take([&](const quartet::Move& m) { return m.color == normalColour; });
                    break;
                case GameType::Colors:
                    target[g][k] = take([&](const quartet::Move& m) { return m.color == kRequiredColour[g]; });
                    break;
                case GameType::Colors2: {
                    const Colors cell = game.cellForSlot(g, k).get<quartet::PanelDetect>()->color;
                    target[g][k] = take([&](const quartet::Move& m) { return m.color == cell; });
                    break;
                }
                case GameType::Math:
                    target[g][k] = take([&](const quartet::Move& m) { return m.number == kRequiredNumbers[g][k]; });
                    break;
            }
        }
    }
    return target;
}

// The panel of group `group` whose cell lies nearest the centre of the board,
// wherever a shuffle put the cells: that cell borders the cross.
inline int innerPanel(const Game& game, int group) {
    engine::Vec3 centre{};
    for (const auto& cells : game.play().ABCD)
        for (const auto& cell : cells.abcd) centre = {centre.x + cell->position().x / 16, centre.y + cell->position().y / 16, 0};
    int best = 0;
    float bestDistance = 1e30f;
    for (int k = 0; k < 4; ++k) {
        const engine::Vec3 p = game.slotPlace(group, k);
        const float d = (p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y);
        if (d < bestDistance) bestDistance = d, best = k;
    }
    return best;
}

// Puts every ball on its slot of a solved board except target[last][panel],
// which waits on the parking cell at the centre of the cross. Returns that
// waiting place.
inline engine::Vec3 solveAllButOne(const Game& game, const std::array<std::array<engine::GameObject*, 4>, 4>& target,
                                   int last, int panel) {
    engine::Vec3 cross{};
    for (int g = 0; g < 4; ++g)
        for (int k = 0; k < 4; ++k) {
            const engine::Vec3 p = game.slotPlace(g, k);
            cross = {cross.x + p.x / 16, cross.y + p.y / 16, 0};
            target[g][k]->setPosition({p.x, p.y, quartet::Move::kRestingDepth});
        }
    target[last][panel]->setPosition({cross.x, cross.y, quartet::Move::kRestingDepth});
    return cross;
}

// The finger's way from the centre of the cross to an inner cell of a group:
// along the middle row to the parking cell beside it, then onto it.
inline void glideHome(Game& game, engine::Vec3 cross, engine::Vec3 home, float step) {
    const engine::Vec3 turn{home.x, cross.y, 0};
    game.h.glide(cross, turn, step);
    game.h.glide(turn, home, step);
}

// Solves the board but for one ball and drags that one home: a one-move win.
inline void winWithOneMove(Game& game, GameType mode) {
    const auto target = solve(game, mode);
    const int last = static_cast<int>(mode);
    const int panel = innerPanel(game, last);
    const engine::Vec3 cross = solveAllButOne(game, target, last, panel);
    game.h.frames(5);
    game.h.press(cross);
    glideHome(game, cross, game.slotPlace(last, panel), 20.0f);
    game.h.release(game.slotPlace(last, panel));
    game.h.frames(3);
    ASSERT_TRUE(game.play().youWin);
}

}  // namespace scene_tests
