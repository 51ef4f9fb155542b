// The real game in a window on a virtual X display, driven by xdotool as a
// player would: page the carousel, press Play, and after the roulette be in
// the round of the mode that was paged to. (The two colour modes stay locked
// until rounds of the others are won, so the way goes to Math and back.)
#include "on_a_display.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

TEST_F(OnADisplay, PagesTheCarouselPressesPlayAndLandsInThatModesRound) {
    const fs::path shot = folder / "end.png";
    startGame({"--seed", "3", "--screenshot", shot.string()});

    // Normal -> Colors -> Colors2 -> Math -> Colors2 -> Math
    for (const int x : {kArrowRightX, kArrowRightX, kArrowRightX, kArrowLeftX, kArrowRightX}) {
        click(x, kArrowY);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    click(kPlayX, kPlayY);
    // The roulette stores the limit it drew, then loads the round 1.5 s later.
    int limit = 0;
    for (int tries = 0; tries < 100 && limit == 0; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        limit = storedInt(folder / "store.db", "Time");
    }
    EXPECT_TRUE(limit == 60 || limit == 120 || limit == 180 || limit == 240 || limit == 300) << limit;
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));

    // SDL turns SIGTERM into a quit request; the game saves its last frame and ends well.
    e2e::stop(game, 5.0);
    const std::string log = readAll(folder / "game.log");
    ASSERT_TRUE(fs::exists(shot)) << log;
    game = -1;

    // Of the pictures of each scene, the round of Math is the one the window shows:
    // its cells and number balls stand where they always do, whatever the numbers and the clock.
    ASSERT_EQ(storedInt(folder / "reference.db", "Time"), 0);
    double best = -1;
    int bestScene = -1;
    for (int scene = 0; scene <= 4; ++scene) {
        const double share = alike(shot, reference(scene));
        RecordProperty("alike_scene" + std::to_string(scene), std::to_string(share));
        if (share > best) {
            best = share;
            bestScene = scene;
        }
    }
    EXPECT_EQ(bestScene, 4) << "best match " << best;
    EXPECT_GT(best, 0.9);
}

// F11 and Alt+Enter switch fullscreen; the picture is fitted to the whole
// screen with bars at the sides. (The display has no window manager, so the
// X window itself keeps its place: where the pointer lands in fullscreen is
// left to the window tests' mapping table.)
TEST_F(OnADisplay, FullscreenKeysFitThePictureToTheScreen) {
    const fs::path shot = folder / "fullscreen.png";
    startGame({"--screenshot", shot.string()});
    for (const char* keys : {"F11", "alt+Return", "F11"}) {
        ASSERT_EQ(display->xdotool({"key", "--window", window, keys}), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    e2e::stop(game, 5.0);
    game = -1;
    ASSERT_TRUE(fs::exists(shot)) << readAll(folder / "game.log");

    // The 9:16 picture on a 1024 x 1280 screen: 720 pixels wide, from x = 152.
    constexpr int kLeft = (1024 - 720) / 2;
    const fs::path menu = reference(0, "1024x1280");  // drawn at that size without a display
    EXPECT_NE(pixelAt(shot, 1023, 1279), -1) << "the picture is not the screen's size";
    EXPECT_GT(alike(shot, menu), 0.95);
    EXPECT_EQ(pixelAt(shot, 10, 640), pixelAt(menu, 10, 640));
    EXPECT_NE(pixelAt(shot, 10, 640), pixelAt(shot, kLeft + 10, 640)) << "no bar beside the picture";
    EXPECT_EQ(pixelAt(shot, kLeft - 1, 640), pixelAt(shot, 10, 640));
    EXPECT_EQ(pixelAt(shot, kLeft + 1, 640), pixelAt(shot, kLeft + 10, 640));
}

}  // namespace
