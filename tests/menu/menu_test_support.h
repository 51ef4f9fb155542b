#pragma once

#include <memory>
#include <string>

#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/headless/harness.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "services/audio_manager.h"
#include "services/stored_keys.h"

namespace quartet::test {

inline const std::string kTickClip = "roulette tick";

// An AudioManager whose roulette tick is a named clip on its own source.
inline AudioManager& addAudio(engine::Scene& scene) {
    auto& object = scene.create("Audio");
    auto& source = object.add<engine::AudioSource>();
    auto& audio = object.add<AudioManager>();
    audio.SoundSource = &source;
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = kTickClip;
    clip->samples.assign(10, 0.0f);
    audio.SelectTime = clip;
    return audio;
}

inline engine::Button& addButton(engine::Scene& scene, const std::string& name) {
    return scene.create(name).add<engine::Button>();
}

// A scene standing for a game scene: it notes the "Time" it finds at creation.
class TimeReader : public engine::Behaviour {
public:
    int timeAtCreation = -1;
    void onCreate() override { timeAtCreation = engine().store().getInt(keys::kTime); }
};

inline void registerReader(engine::headless::Harness& h, int buildIndex) {
    h.engine.registerScene(buildIndex, "reader", [](engine::Scene& s) { s.create("Reader").add<TimeReader>(); });
}

inline int readerTime(engine::headless::Harness& h) {
    return h.object("Reader").get<TimeReader>()->timeAtCreation;
}

}  // namespace quartet::test
