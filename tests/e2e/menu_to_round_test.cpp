// The real game in a window on a virtual X display, driven by xdotool as a
// player would: page the carousel, press Play, and after the roulette be in
// the round of the mode that was paged to. (The two colour modes stay locked
// until rounds of the others are won, so the way goes to Math and back.)
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "x_session.h"

namespace fs = std::filesystem;

namespace {

// The window's size, and where its controls are in it (window pixels, y down,
// read off the menu at this size).
constexpr int kWidth = 540, kHeight = 960;
constexpr int kArrowLeftX = 48, kArrowRightX = 492, kArrowY = 480;
constexpr int kPlayX = 270, kPlayY = 480;

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The integer under `key` in the game's store, read as a second reader beside the game; 0 when absent.
int storedInt(const fs::path& store, const std::string& key) {
    sqlite3* db = nullptr;
    int value = 0;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &query, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(query) == SQLITE_ROW) value = sqlite3_column_int(query, 0);
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return value;
}

// The pixel at (x, y) as 0xRRGGBB; -1 if the picture cannot be read or is smaller.
long pixelAt(const fs::path& picture, int x, int y) {
    SDL_Surface* loaded = IMG_Load(picture.c_str());
    if (!loaded) return -1;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    long value = -1;
    if (x < rgba->w && y < rgba->h) {
        const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        value = (long{p[0]} << 16) | (long{p[1]} << 8) | p[2];
    }
    SDL_FreeSurface(rgba);
    return value;
}

// The share of pixels two pictures of one size have alike (each channel within 8); -1 if unreadable.
double alike(const fs::path& a, const fs::path& b) {
    SDL_Surface* loadedA = IMG_Load(a.c_str());
    SDL_Surface* loadedB = IMG_Load(b.c_str());
    double share = -1;
    if (loadedA && loadedB) {
        SDL_Surface* x = SDL_ConvertSurfaceFormat(loadedA, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* y = SDL_ConvertSurfaceFormat(loadedB, SDL_PIXELFORMAT_RGBA32, 0);
        if (x->w == y->w && x->h == y->h) {
            long same = 0;
            for (int row = 0; row < x->h; ++row) {
                const auto* p = static_cast<const Uint8*>(x->pixels) + row * x->pitch;
                const auto* q = static_cast<const Uint8*>(y->pixels) + row * y->pitch;
                for (int i = 0; i < x->w; ++i) {
                    bool close = true;
                    for (int c = 0; c < 3; ++c) close = close && std::abs(p[i * 4 + c] - q[i * 4 + c]) <= 8;
                    same += close;
                }
            }
            share = static_cast<double>(same) / (x->w * x->h);
        }
        SDL_FreeSurface(x);
        SDL_FreeSurface(y);
    }
    if (loadedA) SDL_FreeSurface(loadedA);
    if (loadedB) SDL_FreeSurface(loadedB);
    return share;
}

class OnADisplay : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quartet-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        display = std::make_unique<e2e::VirtualDisplay>(1024, 1280, (folder / "xvfb.log").string());
        ASSERT_TRUE(display->ready()) << readAll(folder / "xvfb.log");
    }
    void TearDown() override {
        e2e::stop(game);
        display.reset();
        if (!HasFailure()) fs::remove_all(folder);
        else std::cerr << "pictures and logs kept in " << folder << "\n";
    }

    // The game on the display, on a store of its own in the test's folder.
    void startGame(const std::vector<std::string>& extra) {
        std::vector<std::string> argv{QUARTET_GAME_BINARY, "--store", (folder / "store.db").string(), "--window",
                                      std::to_string(kWidth) + "x" + std::to_string(kHeight)};
        argv.insert(argv.end(), extra.begin(), extra.end());
        game = e2e::start(argv, {{"DISPLAY", display->name()}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_VIDEODRIVER", ""},
                                 {"WAYLAND_DISPLAY", ""}},
                          (folder / "game.log").string());
        std::string found;
        // xdotool --sync waits for the window to be mapped; it is bounded by the loop around it.
        for (int tries = 0; tries < 50 && found.empty(); ++tries) {
            display->xdotool({"search", "--onlyvisible", "--pid", std::to_string(game), "--name", "^Quartet$"}, &found);
            if (found.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::istringstream(found) >> window;
        ASSERT_FALSE(window.empty()) << readAll(folder / "game.log");
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the first frames are drawn
    }

    void click(int x, int y) {
        ASSERT_EQ(display->xdotool({"mousemove", "--window", window, std::to_string(x), std::to_string(y), "sleep", "0.2",
                                    "click", "1"}),
                  0);
    }

    // A picture the game draws without a display, for comparison.
    fs::path reference(int scene, const std::string& size = "540x960") {
        const fs::path shot = folder / ("scene" + std::to_string(scene) + "-" + size + ".png");
        const int status = e2e::run({QUARTET_GAME_BINARY, "--store", (folder / "reference.db").string(), "--scene",
                                     std::to_string(scene), "--frames", "30", "--window", size, "--screenshot",
                                     shot.string()},
                                    {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
        EXPECT_EQ(status, 0);
        return shot;
    }

    fs::path folder;
    std::unique_ptr<e2e::VirtualDisplay> display;
    pid_t game = -1;
    std::string window;
};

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
