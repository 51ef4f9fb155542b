// The keyboard plays through the pointer: key presses are pushed into SDL's
// queue on the dummy video driver, the real desktop loop hands them to the
// window's keyboard adapter, and the real scenes answer as to a mouse.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/headless/harness.h"
#include "engine/local_ad_service.h"
#include "engine/sdl/desktop_loop.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_window.h"
#include "game/game_play.h"
#include "game/board_reader.h"
#include "game/move.h"
#include "game/move_planner.h"
#include "game/round_tools.h"
#include "game/timer.h"
#include "menu/pop_ups.h"
#include "menu/select_game_buttons.h"
#include "scene_test_support.h"
#include "scenes/all_scenes.h"
#include "sdl_test_events.h"

namespace {

using sdl_test_events::pushKey;

using sdl_test_events::pushClick;

engine::Vec2 onScreen(const engine::Engine& engine, const engine::GameObject& control) {
    return engine.canvasToScreen({control.position().x, control.position().y});
}

std::unique_ptr<engine::sdl::SdlWindow> dummyWindow() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    return engine::sdl::SdlWindow::open({}, [](const std::string& line) { ADD_FAILURE() << line; });
}

// Runs the loop for `passes`, pushing each key at its pass and calling
// `check` after every pass.
void play(engine::Engine& engine, engine::sdl::SdlWindow& window, int passes, const std::map<int, SDL_Keycode>& keys,
          const std::function<void(int)>& check = {}) {
    engine::sdl::SdlPlatform platform;
    engine::sdl::LoopSettings loop;
    loop.frames = passes;
    loop.afterPass = [&](int pass) {
        if (check) check(pass);
        if (auto key = keys.find(pass); key != keys.end()) pushKey(key->second);
    };
    EXPECT_EQ(engine::sdl::runDesktopLoop(engine, window, platform, loop, [](const std::string&) {}), 0);
}

bool at(const engine::GameObject& object, const engine::GameObject& place) {
    return std::fabs(object.position().x - place.position().x) < 0.01f &&
           std::fabs(object.position().y - place.position().y) < 0.01f;
}

std::vector<engine::GameObject*> balls(const engine::headless::Harness& h) {
    std::vector<engine::GameObject*> all;
    for (const auto& group : h.object("GamePlay").get<quartet::GamePlay>()->theBalls)
        for (const auto& ball : group.balls) all.push_back(ball.get());
    return all;
}

engine::GameObject* ballOn(const engine::headless::Harness& h, const engine::GameObject& place) {
    for (engine::GameObject* ball : balls(h))
        if (at(*ball, place)) return ball;
    return nullptr;
}

struct MoveCase {
    const char* name;
    SDL_Keycode direction;  // from cell Ad (second row, second column)
    const char* lands;      // where the ball ends
};

TEST(SdlKeyboard, AKeyboardMoveTakesABallOneCellByTheDragRules) {
    auto window = dummyWindow();
    ASSERT_NE(window, nullptr);
    // From the middle of the board: up to the cross's second place, left onto
    // cell Ad, pick up, one arrow, put down. To the right is a parking place
    // (free); to the left is cell Ac, where a ball rests: the held ball stops
    // in front of it, as under the mouse.
    for (const MoveCase& c : {MoveCase{"to a free parking place", SDLK_RIGHT, "Parking 2"},
                              MoveCase{"against a resting ball", SDLK_LEFT, "Cell Ad"},
                              MoveCase{"up to the group's free top cell", SDLK_UP, "Cell Ab"}}) {
        SCOPED_TRACE(c.name);
        engine::headless::Harness h;
        quartet::registerScenes(h.engine);
        h.store.setInt("Time", 60);
        h.load(1);
        h.frame();
        // A free cell above Ad for the third case: the ball on Ab goes to a parking place.
        engine::GameObject& ab = h.object("Cell Ab");
        engine::GameObject* onAb = ballOn(h, ab);
        ASSERT_NE(onAb, nullptr);
        const engine::Vec3 park = h.object("Parking 5").position();
        if (c.direction == SDLK_UP) onAb->setPosition({park.x, park.y, onAb->position().z});
        h.frame();

        engine::GameObject& from = h.object("Cell Ad");
        engine::GameObject* ball = ballOn(h, from);
        ASSERT_NE(ball, nullptr);
        std::map<engine::GameObject*, engine::Vec3> others;
        for (engine::GameObject* other : balls(h))
            if (other != ball) others[other] = other->position();

        bool heldDuringMove = false;
        play(h.engine, *window, 40, {{2, SDLK_UP}, {4, SDLK_UP}, {6, SDLK_LEFT}, {8, SDLK_SPACE}, {12, c.direction},
                                     {24, SDLK_SPACE}},
             [&](int pass) {
                 if (pass > 9 && pass < 24) heldDuringMove = heldDuringMove || ball->get<quartet::Move>()->onmousedown;
             });

        EXPECT_TRUE(heldDuringMove) << "Space picked the ball up";
        const auto& move = *ball->get<quartet::Move>();
        EXPECT_FALSE(move.onmousedown) << "Space put it down";
        EXPECT_EQ(ball->position().z, quartet::Move::kRestingDepth);
        EXPECT_TRUE(at(*ball, h.object(c.lands))) << "at " << ball->position().x << ", " << ball->position().y;
        for (const auto& [other, was] : others) {
            EXPECT_EQ(other->position().x, was.x) << other->name();
            EXPECT_EQ(other->position().y, was.y) << other->name();
        }
    }
}

// U, Backspace and Z each take a move back; H shows a hint.
TEST(SdlKeyboard, UndoAndHintKeysWorkTheRoundsTools) {
    auto window = dummyWindow();
    ASSERT_NE(window, nullptr);
    engine::headless::Harness h;
    quartet::registerScenes(h.engine);
    h.store.setInt("Time", 120);
    h.load(1);
    h.frame();
    const auto& tools = *h.object("RoundTools").get<quartet::RoundTools>();
    // Three of the planner's moves, dragged with the pointer.
    for (int i = 0; i < 3; ++i) {
        const auto board = quartet::readBoard(h.scene());
        ASSERT_TRUE(board);
        const auto plan = quartet::planner::planMoves(board->board);
        ASSERT_TRUE(plan && !plan->empty());
        std::vector<engine::Vec3> route;
        for (int cell : plan->front().route) route.push_back(board->cells[cell]->position());
        h.press(route.front());
        for (std::size_t k = 1; k < route.size(); ++k) h.glide(route[k - 1], route[k], 25.0f);
        h.frames(2);
        h.release(route.back());
        h.frames(3);
    }
    ASSERT_EQ(tools.moves(), 3);

    std::map<int, int> movesAt;
    std::map<int, int> hintsAt;
    play(h.engine, *window, 40, {{3, SDLK_h}, {10, SDLK_u}, {18, SDLK_BACKSPACE}, {26, SDLK_z}}, [&](int pass) {
        movesAt[pass] = tools.moves();
        hintsAt[pass] = tools.hints();
    });
    EXPECT_EQ(hintsAt[2], 0);
    EXPECT_EQ(hintsAt[8], 1);
    EXPECT_EQ(movesAt[8], 3);
    EXPECT_EQ(movesAt[16], 2);
    EXPECT_EQ(movesAt[24], 1);
    EXPECT_EQ(movesAt[39], 0);
}

TEST(SdlKeyboard, EscapePausesTheRoundAndTheClockHoldsUntilEscapeAgain) {
    auto window = dummyWindow();
    ASSERT_NE(window, nullptr);
    engine::headless::Harness h;
    quartet::registerScenes(h.engine);
    h.store.setInt("Time", 60);
    h.load(1);
    const auto& timer = *h.object("Timer").get<quartet::Timer>();
    const auto& game = *h.object("GamePlay").get<quartet::GamePlay>();

    constexpr int kPauseAt = 10, kContinueAt = 50, kLast = 70;
    float held = -1.0f;
    bool ringBeforePause = false, ringWhilePaused = false, ringAfter = false;
    play(h.engine, *window, kLast, {{3, SDLK_UP}, {kPauseAt, SDLK_ESCAPE}, {kContinueAt, SDLK_ESCAPE}}, [&](int pass) {
        const bool ring = static_cast<bool>(h.engine.focusRing().target);
        if (pass == kPauseAt - 1) ringBeforePause = ring;
        if (pass > kPauseAt + 2 && pass <= kContinueAt) ringWhilePaused = ringWhilePaused || ring;
        if (pass == kLast - 1) ringAfter = ring;
        if (pass == kPauseAt + 2) held = timer.timespend;
        if (pass > kPauseAt + 2 && pass <= kContinueAt) {
            EXPECT_TRUE(game.pause) << "pass " << pass;
            EXPECT_FALSE(timer.timer) << "the player's pause, pass " << pass;
            EXPECT_EQ(timer.timespend, held) << "pass " << pass;
        }
    });
    EXPECT_GT(held, 0.0f);
    EXPECT_FALSE(game.pause);
    EXPECT_TRUE(timer.timer);
    EXPECT_GT(timer.timespend, held) << "the clock runs again";
    // The board's cursor hides under the pause panel and comes back after.
    EXPECT_TRUE(ringBeforePause);
    EXPECT_FALSE(ringWhilePaused);
    EXPECT_TRUE(ringAfter);
}

TEST(SdlKeyboard, MenuKeysPageMuteAndLeaveThePopUpBehindAlone) {
    auto window = dummyWindow();
    ASSERT_NE(window, nullptr);
    engine::headless::Harness h;
    quartet::registerScenes(h.engine);
    h.load(0);
    const auto& carousel = *h.object("Games").get<quartet::SelectGameButtons>();
    auto& popUps = *h.object("PopUps").get<quartet::PopUps>();
    engine::GameObject& settings = h.object("Settings PopUp");

    std::map<int, int> pageAt;
    std::map<int, std::string> soundAt;
    std::map<int, bool> settingsOpenAt;
    play(h.engine, *window, 40,
         {{2, SDLK_RIGHT}, {4, SDLK_RIGHT}, {6, SDLK_LEFT}, {8, SDLK_ESCAPE}, {10, SDLK_m}, {12, SDLK_m},
          {16, SDLK_RIGHT}, {18, SDLK_RIGHT}, {20, SDLK_m}, {22, SDLK_ESCAPE}, {26, SDLK_RIGHT}},
         [&](int pass) {
             if (pass == 14) popUps.ActivateSettingsPopUp();
             pageAt[pass] = carousel.butCount;
             soundAt[pass] = h.store.getString("Sounds");
             settingsOpenAt[pass] = settings.activeSelf();
         });
    EXPECT_EQ(pageAt[3], 2);
    EXPECT_EQ(pageAt[5], 3);
    EXPECT_EQ(pageAt[7], 2);
    // Escape in the menu with nothing open: nothing at all.
    EXPECT_EQ(pageAt[9], 2);
    EXPECT_EQ(h.engine.scene()->buildIndex(), 0);
    EXPECT_EQ(h.platform.quits, 0);
    EXPECT_EQ(soundAt[9], "");
    EXPECT_EQ(soundAt[11], "Off");
    EXPECT_EQ(soundAt[13], "On");
    // The settings pop-up open: the carousel and the sound toggle behind it
    // hear nothing; Escape closes it and the arrows work again.
    EXPECT_TRUE(settingsOpenAt[15]);
    EXPECT_EQ(pageAt[17], 2);
    EXPECT_EQ(pageAt[19], 2);
    EXPECT_EQ(soundAt[21], "On");
    EXPECT_TRUE(settingsOpenAt[21]);
    EXPECT_FALSE(settingsOpenAt[23]);
    EXPECT_EQ(pageAt[27], 3);
}

// Once the round is won or lost, neither Escape nor a click on the pause
// button pauses it: the result, and a new record's announcement, stay up.
TEST(SdlKeyboard, AFinishedRoundRefusesThePause) {
    auto window = dummyWindow();
    ASSERT_NE(window, nullptr);
    for (const bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        scene_tests::Game game(11);
        game.start(scene_tests::GameType::Normal, 31);
        game.h.frame();
        if (won) {
            const auto target = scene_tests::solve(game, scene_tests::GameType::Normal);
            for (int g = 0; g < 4; ++g)
                for (int k = 0; k < 4; ++k) {
                    const engine::Vec3 p = game.slotPlace(g, k);
                    target[g][k]->setPosition({p.x, p.y, quartet::Move::kRestingDepth});
                }
            game.h.frames(5);
            ASSERT_TRUE(game.play().youWin);
            ASSERT_TRUE(game.play().newRecordText.object()->activeSelf());
        } else {
            game.h.runFor(31.5f, 0.1f);
            ASSERT_TRUE(game.play().youLose);
        }
        const engine::GameObject& result = won ? *game.play().youWinText : *game.play().youLoseText;
        ASSERT_TRUE(result.activeSelf());
        const int clicksBefore = game.h.audio.count("pause_click");
        const engine::Vec2 pauseButton = onScreen(game.h.engine, game.h.object("Pause Button"));

        bool everPaused = false;
        play(game.h.engine, *window, 30, {{3, SDLK_ESCAPE}, {12, SDLK_ESCAPE}}, [&](int pass) {
            if (pass == 6 || pass == 16) pushClick(game.h.engine, pauseButton);
            everPaused = everPaused || game.play().pause || game.timer().PausedText->activeSelf();
            EXPECT_TRUE(result.activeSelf()) << "pass " << pass;
            if (won) {
                EXPECT_TRUE(game.play().newRecordText.object()->activeSelf()) << "pass " << pass;
            }
        });
        EXPECT_FALSE(everPaused);
        EXPECT_TRUE(game.timer().timer);
        EXPECT_EQ(game.h.audio.count("pause_click"), clicksBefore) << "a refused pause makes no sound";
        for (engine::GameObject* ball : game.balls()) EXPECT_TRUE(ball->activeSelf()) << ball->name();
    }
}

struct CardCase {
    const char* name;
    const char* placement;
    SDL_Keycode key;
    engine::ShowResult result;
};

// On an advertising card, Escape, Enter and Space act on the card's own
// control (close, or skip), and no key reaches the round behind it: Tab does
// not move the ring to the pause button, Escape does not pause.
TEST(SdlKeyboard, OnAnAdvertisingCardTheKeysReachOnlyItsControl) {
    auto window = dummyWindow();
    ASSERT_NE(window, nullptr);
    for (const CardCase& c : {CardCase{"interstitial, Escape", "", SDLK_ESCAPE, engine::ShowResult::Finished},
                              CardCase{"interstitial, Enter", "", SDLK_RETURN, engine::ShowResult::Finished},
                              CardCase{"rewarded, Space", "rewardedVideo", SDLK_SPACE, engine::ShowResult::Skipped}}) {
        SCOPED_TRACE(c.name);
        engine::headless::Harness h;
        engine::LocalAdSettings settings;
        settings.firstLoad = 0.5f;
        settings.rewardedLength = 60.0f;  // longer than the test: only the key ends it
        engine::LocalAdService ads(h.platform, settings);
        engine::Engine game(engine::Services{&h.store, &h.audio, &h.platform, &ads, &h.renderer});
        quartet::registerScenes(game);
        h.store.setInt("Time", 60);
        game.setScreen({540, 960});
        ASSERT_TRUE(game.loadSceneNow(1));
        for (int i = 0; i < 10; ++i) game.frame(0.1f);
        ASSERT_TRUE(ads.isReady(c.placement));
        std::optional<engine::ShowResult> result;
        ads.show(c.placement, [&](engine::ShowResult r) { result = r; });
        ASSERT_TRUE(ads.isShowing());
        const auto& round = *game.scene()->find("GamePlay")->get<quartet::GamePlay>();

        bool ringMoved = false;
        int closedAt = 0;
        play(game, *window, 30, {{2, SDLK_TAB}, {4, SDLK_TAB}, {6, SDLK_UP}, {8, SDLK_m}, {12, c.key}, {20, SDLK_TAB}},
             [&](int pass) {
                 if (pass <= 12) ringMoved = ringMoved || static_cast<bool>(game.focusRing().target);
                 EXPECT_FALSE(round.pause) << "pass " << pass;
                 if (!closedAt && !ads.isShowing()) closedAt = pass;
             });
        EXPECT_FALSE(ringMoved) << "a key reached the round under the card";
        EXPECT_EQ(h.store.getString("Sounds"), "") << "the sound key reached the round under the card";
        EXPECT_EQ(closedAt, 13) << "the key acted on the card at once";
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.result);
        // The card gone, the keyboard reaches the round again.
        EXPECT_TRUE(static_cast<bool>(game.focusRing().target));
    }
}

}  // namespace
