/*
 * Looks up the configured share class when a Share starts and keeps it in engine-wide state, from
 * which the static CallShare uses it. Until a start has found the class, CallShare returns without
 * doing anything.
 */
#include "menu/share.h"

#include <vector>

#include "build_settings.h"
#include "engine/engine.h"

namespace quartet {

Share::Shared& Share::shared(engine::Engine& engine) { return engine.global<Shared>(); }

void Share::onStart() {
    Shared& state = shared(engine());
    const auto* found = engine().platform().shares().find(build::kShareClass);
    if (!found) {
        // Clears what an earlier Share may have stored, so the state reflects the latest lookup.
        state.sharePluginClass.reset();
        engine().logError(std::string("Share: no share class named ") + build::kShareClass);
        return;
    }
    state.sharePluginClass = *found;
}

void Share::ShareButton() { CallShare(engine(), title, "", content); }

void Share::CallShare(engine::Engine& engine, const std::string& handline, const std::string& subject,
                      const std::string& text) {
    const Shared& state = shared(engine);
    // Two tests: whether a class is held, and whether the held function can be called.
    if (!state.sharePluginClass || !*state.sharePluginClass) return;
    (*state.sharePluginClass)(std::vector<std::string>{handline, subject, text});
}

}  // namespace quartet
