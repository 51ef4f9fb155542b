// The game in a browser: Canvas 2D drawing, localStorage for the player's
// settings and best times, WebAudio for sound, and the local advertising cards.
#include <emscripten.h>

#include <cstdint>

#include "engine/engine.h"
#include "engine/local_ad_service.h"
#include "engine/web/web_audio_device.h"
#include "engine/web/web_loop.h"
#include "engine/web/web_platform.h"
#include "engine/web/web_renderer.h"
#include "engine/web/web_store.h"
#include "platform/share_class.h"
#include "platform/viewport_fit.h"
#include "scenes/all_scenes.h"
#ifdef QUARTET_WEB_TEST_HOOK
#include "automation_bridge.h"
#endif

namespace {

// Everything the page's game needs, alive as long as the page.
struct WebGame {
    engine::web::WebPlatform platform;
    engine::web::BrowserStorage storage;
    engine::web::WebStore store{storage, [this](const std::string& line) { platform.logError(line); }};
    engine::web::WebAudioDevice audio;
    engine::web::WebRenderer renderer;
    engine::LocalAdService ads{platform};
    engine::Engine game;

    explicit WebGame(std::uint64_t seed)
        : game(engine::Services{&store, &audio, &platform, &ads, &renderer}, seed) {}
};

}  // namespace

int main() {
    // The page's clock and random source make the seed: every visit draws afresh.
    const double now = emscripten_get_now() * 1000.0 + emscripten_random() * 4294967296.0;
    std::uint64_t seed = static_cast<std::uint64_t>(now) ^ 0x9E3779B97F4A7C15ull;
#ifdef QUARTET_WEB_TEST_HOOK
    // A script that must see the same draws on every visit (the pictures)
    // names the seed before the page starts.
    const double named = EM_ASM_DOUBLE({ return Number.isSafeInteger(window.quartetSeed) && window.quartetSeed >= 0 ? window.quartetSeed : -1; });
    if (named >= 0) seed = static_cast<std::uint64_t>(named);
#endif
    auto* web = new WebGame(seed);
    quartet::registerShareClass(web->platform.shares(), [web](const std::string& message) { web->platform.share(message); });
    quartet::registerScenes(web->game);

    engine::web::WebLoopSettings loop;
    // A phone turned on its side, or a resized window: the letterbox is fitted again.
    loop.onResize = [web] { quartet::AspectUtility::SetCamera(web->game); };
#ifdef QUARTET_WEB_TEST_HOOK
    // The automation driver for the page's scripts (the browser tests).
    loop.beforeFrame = quartet::web::installAutomation(web->game, web->renderer);
#endif
    // The canvas's size is known once the page is hooked up, before the menu is built.
    engine::web::startWebLoop(web->game, web->renderer, web->platform, std::move(loop));
    web->game.loadSceneNow(0);
    return 0;
}
