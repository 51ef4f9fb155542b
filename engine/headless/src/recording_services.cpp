/*
 * Answers the engine's service calls from recorded lists and values a test sets, and holds a
 * rewarded ad's handler until the test delivers the outcome.
 */
#include "engine/headless/recording_services.h"

#include <algorithm>

namespace engine::headless {

int RecordingAudioDevice::count(const std::string& clip) const {
    return static_cast<int>(std::count_if(plays.begin(), plays.end(), [&](const Play& p) { return p.clip == clip; }));
}

void RecordingPlatform::recordShareClass(const std::string& className) {
    registry.add(className, [this](const std::vector<std::string>& texts) { shared.push_back(texts); });
}

bool ScriptedAdService::isReady(const std::string& placement) {
    // Looking up with find adds no entry, and a placement not listed is not ready.
    const auto found = ready.find(placement);
    return found != ready.end() && found->second;
}

void ScriptedAdService::show(const std::string& placement, ResultHandler onResult) {
    shown.push_back(placement);
    pending = std::move(onResult);
}

bool ScriptedAdService::finish(ShowResult result) {
    if (!pending) return false;
    // The handler is taken out before it runs, so one that shows another rewarded ad can leave its
    // own handler pending.
    ResultHandler handler = std::move(pending);
    pending = nullptr;
    handler(result);
    return true;
}

std::vector<DrawItem> RecordingRenderer::itemsOf(const std::string& objectName) const {
    std::vector<DrawItem> found;
    for (const DrawItem& item : last.items)
        if (item.objectName == objectName) found.push_back(item);
    return found;
}

}  // namespace engine::headless
