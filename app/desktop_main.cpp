// The desktop game: an SDL2 window, SQLite for the player's settings and
// best times, SDL2_mixer for sound, and the local advertising cards.
#include <cstdio>
#include <random>
#include <string>

#include "app/command_line.h"
#include "app/icon_art.h"
#include "app/version.h"
#include "engine/engine.h"
#include "engine/local_ad_service.h"
#include "engine/sdl/desktop_loop.h"
#include "engine/sdl/display_check.h"
#include "engine/sdl/sdl_audio_device.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_window.h"
#include "engine/sqlite/sqlite_store.h"
#include "engine/sqlite/store_location.h"
#include "platform/viewport_fit.h"
#include "platform/share_class.h"
#include "scenes/all_scenes.h"

namespace {

// The window's picture: large enough for a task switcher, small enough to paint at once.
constexpr int kWindowIconPixels = 64;
constexpr const char* kStoreFileName = "store.db";

std::string storePath(const quartet::app::Options& options) {
    if (!options.store.empty()) return options.store;
    if (!options.dataDir.empty()) return options.dataDir + "/" + kStoreFileName;
    return engine::sqlite::defaultStorePath();
}

}  // namespace

int main(int argc, char** argv) {
    quartet::app::Options options;
    std::string error;
    if (!quartet::app::parseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "quartet: %s (quartet --help lists the options)\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(quartet::app::usage(argv[0]).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s\n", quartet::app::versionText());
        return 0;
    }
    if (!engine::sdl::displayAvailable(error)) {
        std::fprintf(stderr, "quartet: %s\n", error.c_str());
        return 2;
    }

    engine::sdl::SdlPlatform platform(options.offline);
    const engine::sdl::Log log = [&platform](const std::string& line) { platform.logError(line); };

    engine::sqlite::SqliteStore store(storePath(options), log);
    if (store.durable()) std::printf("quartet: settings and best times are kept in %s\n", store.path().c_str());
    std::fflush(stdout);
    engine::sdl::SdlAudioDevice audio(log);
    engine::sdl::WindowSettings windowSettings;
    windowSettings.width = options.width;
    windowSettings.height = options.height;
    windowSettings.software = !options.accelerated;
    windowSettings.fullscreen = options.fullscreen;
    auto window = engine::sdl::SdlWindow::open(windowSettings, log);
    if (!window) return 1;
    window->setIcon({kWindowIconPixels, quartet::app::paintIcon(kWindowIconPixels)});
    engine::LocalAdService ads(platform);

    const std::uint64_t seed = options.seed ? *options.seed : (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
    engine::Engine game(engine::Services{&store, &audio, &platform, &ads, &window->renderer()}, seed);
    quartet::registerShareClass(platform.shares(), [&platform](const std::string& message) { platform.copyToClipboard(message); });
    quartet::registerScenes(game);
    game.setScreen(window->screenSize());
    if (!game.loadSceneNow(options.scene)) return 1;

    engine::sdl::LoopSettings loop;
    loop.frames = options.frames;
    loop.screenshot = options.screenshot;
    // A phone's screen keeps its shape; a desktop window does not, so the
    // letterbox is fitted again whenever the window changes (fullscreen too).
    loop.onResize = [&game] { quartet::AspectUtility::SetCamera(game); };
    return engine::sdl::runDesktopLoop(game, *window, platform, loop, log);
}
