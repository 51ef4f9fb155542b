// The desktop game: an SDL2 window, SQLite for the player's settings and
// best times, the engine's own mixer on SDL's audio device, and the local
// advertising cards.
#include <cstdio>
#include <memory>
#include <random>
#include <string>

#include "app/automation_run.h"
#include "app/autoplay_run.h"
#include "app/command_line.h"
#include "app/icon_art.h"
#include "app/version.h"
#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/local_ad_service.h"
#include "engine/silent_audio_device.h"
#include "engine/sdl/desktop_loop.h"
#include "engine/sdl/display_check.h"
#include "engine/sdl/sdl_audio_device.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_window.h"
#include "engine/sdl/thread_job_runner.h"
#include "engine/sqlite/sqlite_store.h"
#include "engine/sqlite/store_location.h"
#include "platform/ad_card_words.h"
#include "platform/viewport_fit.h"
#include "platform/share_class.h"
#include "scenes/all_scenes.h"
#include "services/stored_keys.h"

namespace {

// The window's picture: large enough for a task switcher, small enough to paint at once.
constexpr int kWindowIconPixels = 64;
constexpr const char* kStoreFileName = "store.db";
// Each scene fades in from black this quickly: a gentle change, no wait.
constexpr float kSceneFadeSeconds = 0.3f;

std::string storePath(const quartet::app::Options& options) {
    if (!options.store.empty()) return options.store;
    if (!options.dataDir.empty()) return options.dataDir + "/" + kStoreFileName;
    return engine::sqlite::defaultStorePath();
}

// At exit a value the store could not write yet (its lock held by another
// program, a full disk) is given this long to land before it is called lost.
constexpr double kExitWriteSeconds = 5.0;

int afterSavingWrites(engine::Engine& game, engine::KeyValueStore& store, int status) {
    game.endScene();  // what the scene keeps of itself (a round left unfinished) is among those writes
    store.finishWrites(kExitWriteSeconds);
    return status;
}

// The bot's frames: the engine's own fixed rate, whatever the display does.
constexpr float kBotFrame = 1.0f / 60.0f;

std::uint64_t seedOf(const quartet::app::Options& options) {
    if (options.seed) return *options.seed;
    return (std::uint64_t{std::random_device{}()} << 32) ^ std::random_device{}();
}

// The player's store, or for the bot a store in memory unless a file was
// named: a bot's best times are not the player's.
std::unique_ptr<engine::KeyValueStore> openStore(const quartet::app::Options& options, const engine::sdl::Log& log) {
    if (options.autoplay && options.store.empty() && options.dataDir.empty()) {
        std::printf("quartet: the bot keeps no settings or best times (--store FILE keeps them)\n");
        return std::make_unique<engine::MemoryStore>();
    }
    auto store = std::make_unique<engine::sqlite::SqliteStore>(storePath(options), log);
    if (store->durable()) std::printf("quartet: settings and best times are kept in %s\n", store->path().c_str());
    return store;
}

// The bot with no window: no video, no sound device, no pictures.
int runHeadless(const quartet::app::Options& options) {
    engine::sdl::SdlPlatform platform(options.offline);
    if (options.date) platform.fixedDate = engine::LocalDate{options.date->year, options.date->month, options.date->day};
    const engine::sdl::Log log = [&platform](const std::string& line) { platform.logError(line); };
    std::unique_ptr<engine::KeyValueStore> store = openStore(options, log);
    std::fflush(stdout);
    engine::SilentAudioDevice audio;
    engine::LocalAdService ads(platform, quartet::withCardWords({}));
    engine::sdl::ThreadJobRunner jobs;
    engine::Engine game(engine::Services{store.get(), &audio, &platform, &ads, nullptr, &jobs}, seedOf(options));
    quartet::registerShareClass(platform.shares(), [&platform](const std::string& message) { platform.copyToClipboard(message); });
    quartet::registerScenes(game);
    game.setScreen({options.width, options.height});
    if (!game.loadSceneNow(0)) return 1;
    quartet::AspectUtility::SetCamera(game);
    return afterSavingWrites(game, *store, quartet::app::runHeadlessAutoplay(game, options));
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
    if (options.autoplay && options.headless) return runHeadless(options);
    if (!engine::sdl::displayAvailable(error)) {
        std::fprintf(stderr, "quartet: %s\n", error.c_str());
        return 2;
    }

    engine::sdl::SdlPlatform platform(options.offline);
    if (options.date) platform.fixedDate = engine::LocalDate{options.date->year, options.date->month, options.date->day};
    const engine::sdl::Log log = [&platform](const std::string& line) { platform.logError(line); };

    std::unique_ptr<engine::KeyValueStore> store = openStore(options, log);
    std::fflush(stdout);
    engine::sdl::SdlAudioDevice audio(log, engine::sdl::SdlAudioDevice::Opening::Later);
    engine::sdl::WindowSettings windowSettings;
    windowSettings.width = options.width;
    windowSettings.height = options.height;
    windowSettings.software = !options.accelerated;
    windowSettings.fullscreen = options.fullscreen;
    auto window = engine::sdl::SdlWindow::open(windowSettings, log);
    if (!window) return 1;
    engine::LocalAdService ads(platform, quartet::withCardWords({}));

    // Long searches (a round's par) run on worker threads, off the frame.
    engine::sdl::ThreadJobRunner jobs;
    engine::Engine game(engine::Services{store.get(), &audio, &platform, &ads, &window->renderer(), &jobs},
                        seedOf(options));
    quartet::registerShareClass(platform.shares(), [&platform](const std::string& message) { platform.copyToClipboard(message); });
    quartet::registerScenes(game);
    game.setScreen(window->screenSize());
    if (options.scene != 0) quartet::keys::keepPlayableLimit(*store);
    if (!game.loadSceneNow(options.scene)) return 1;
    // The first scene arrives with the window; the ones after it fade in.
    game.setSceneFade(kSceneFadeSeconds);

    engine::sdl::LoopSettings loop;
    loop.frames = options.frames;
    // A player's game sleeps while nothing changes; a counted run keeps to the frame rate.
    loop.restWhenIdle = options.frames == 0;
    loop.screenshot = options.screenshot;
    // A phone's screen keeps its shape; a desktop window does not, so the
    // letterbox is fitted again whenever the window changes (fullscreen too).
    loop.onResize = [&game] { quartet::AspectUtility::SetCamera(game); };
    // Sound and the window's icon follow the first picture, so it is not kept waiting.
    loop.afterFirstPicture = [&audio, &window] {
        audio.open();
        window->setIcon({kWindowIconPixels, quartet::app::paintIcon(kWindowIconPixels)});
    };
    if (options.automation) {
        const auto automation = quartet::app::AutomationRun::start(game, *options.automation);
        if (!automation) return 1;
        loop.beforeFrame = [&automation] {
            automation->beforeFrame();
            return true;
        };
        loop.pictureWanted = [&automation] { return automation->pictureWanted(); };
        return afterSavingWrites(game, *store, engine::sdl::runDesktopLoop(game, *window, platform, loop, log));
    }
    if (!options.autoplay) return afterSavingWrites(game, *store, engine::sdl::runDesktopLoop(game, *window, platform, loop, log));

    quartet::app::AutoplayRun run(game, options);
    loop.beforeFrame = [&run] { return run.beforeFrame(); };
    loop.pictureWanted = [&run] { return run.pictureWanted(); };
    if (options.speed > 1) {
        loop.fixedStep = kBotFrame;
        loop.framesPerPass = options.speed;
    }
    const int status = afterSavingWrites(game, *store, engine::sdl::runDesktopLoop(game, *window, platform, loop, log));
    return status != 0 ? status : run.status();
}
