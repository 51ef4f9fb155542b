#pragma once

#include <string>

namespace engine {
class Engine;
namespace web {
class WebRenderer;
}
}

namespace quartet::web {

// A read-only view of the running game for the browser tests: the page gets
// window.quartetProbe(), which returns the current scene, the drawn objects
// and the round's state as JSON. Only in builds configured with
// QUARTET_WEB_TEST_HOOK (the default); a release build leaves it out.
// window.quartetPlan() returns the moves that solve the board as it stands.
#ifdef QUARTET_WEB_TEST_HOOK
void installTestHook(engine::Engine& engine, const engine::web::WebRenderer& renderer);
// The plan as JSON: {"moves":[{"ball","route":[{"cell","x","y"}]}]}, points in
// canvas pixels from the top-left; {"error"} when there is none.
std::string planFor(engine::Engine& engine);
#else
inline void installTestHook(engine::Engine&, const engine::web::WebRenderer&) {}
#endif

}  // namespace quartet::web
