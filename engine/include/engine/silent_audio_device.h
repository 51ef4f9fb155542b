#pragma once

#include "engine/audio.h"

namespace engine {

// A sound device that makes no sound and keeps nothing: for a game run with
// no sound at all (the bot playing without a window), however long it runs.
class SilentAudioDevice final : public AudioDevice {
public:
    void play(int, const AudioClip&, float) override {}
    void stop(int) override {}
    void setGlobalVolume(float) override {}
};

}  // namespace engine
