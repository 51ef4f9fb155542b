#include "engine/ease_in.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace engine {

float EaseIn::easeOut(float t) {
    const float u = 1.0f - std::clamp(t, 0.0f, 1.0f);
    return 1.0f - u * u * u;
}

float EaseIn::progress() const { return seconds > 0.0f ? std::clamp(age_ / seconds, 0.0f, 1.0f) : 1.0f; }

double EaseIn::secondsUntilDue() const { return progress() < 1.0f ? 0.0 : kNothingDue; }

void EaseIn::onFrame() {
    // A behaviour runs every frame while its object is shown, so a frame
    // skipped since the last run means the card was hidden and is back.
    const std::uint64_t frame = engine().frameCount();
    if (fullAlpha_.size() != fades.size()) {
        fullAlpha_.clear();
        for (const auto& image : fades) fullAlpha_.push_back(image ? image->color.a : 1.0f);
    }
    if (!ranBefore_ || frame != lastFrame_ + 1) {
        age_ = still ? seconds : 0.0f;
    } else if (progress() < 1.0f) {
        age_ += engine().deltaTime();
    } else {
        lastFrame_ = frame;
        return;  // settled: nothing to redraw
    }
    ranBefore_ = true;
    lastFrame_ = frame;
    apply();
}

void EaseIn::apply() {
    const float eased = easeOut(progress());
    if (GameObject* object = card.get()) {
        const float scale = fromScale + (1.0f - fromScale) * eased;
        object->setLocalScale({scale, scale, 1.0f});
        for (const ObjectRef& kept : steady)
            if (GameObject* child = kept.get()) child->setLocalScale({1.0f / scale, 1.0f / scale, 1.0f});
    }
    for (std::size_t i = 0; i < fades.size(); ++i)
        if (fades[i]) fades[i]->color.a = fullAlpha_[i] * eased;
}

}  // namespace engine
