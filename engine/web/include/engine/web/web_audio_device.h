#pragma once

#include <map>

#include "engine/audio.h"

namespace engine::web {

// Sound through WebAudio: each clip becomes one buffer on first use, each
// source plays one voice at a time, the global volume is a gain in front of
// the speakers. The page starts sound at the player's first press (browsers
// allow it only inside a gesture); cues before that are dropped. Without
// WebAudio the game runs silent. Main-thread only.
class WebAudioDevice : public AudioDevice {
public:
    void play(int sourceId, const AudioClip& clip, float volume) override;
    void stop(int sourceId) override;
    void setGlobalVolume(float volume) override;

private:
    // Clips live as long as the game (the sound catalogue owns them).
    std::map<const AudioClip*, int> clips_;
};

}  // namespace engine::web
