#pragma once

#include "engine/scene.h"

namespace quartet {
class AudioManager;
}

namespace quartet::scenes {

// The object "AudioManager" with its three sources (cells, countdown,
// buttons) as children and the five synthesised clips assigned.
AudioManager& buildAudioManager(engine::Scene& scene);

}  // namespace quartet::scenes
