#pragma once

#include <functional>

namespace engine {
class Engine;
namespace web {
class WebRenderer;
}
}

namespace quartet::web {

// The automation driver for a script on the page: window.quartetAutomation(line)
// takes one request line and returns a promise of its reply line, the same
// messages the desktop build serves on its loopback port. The caller is the
// page itself, with no network peer, so no token is asked for. The driver's
// view of the game also tells the renderer's frames drawn and skipped. Only
// in builds with the test hook; the returned function must run before every frame.
#ifdef QUARTET_WEB_TEST_HOOK
std::function<void()> installAutomation(engine::Engine& engine, const engine::web::WebRenderer& renderer);
#endif

}  // namespace quartet::web
