/*
 * Forwards sound calls to the page, sending a clip's samples only the first time it plays.
 */
#include "engine/web/web_audio_device.h"

#include "browser_calls.h"

namespace engine::web {

void WebAudioDevice::play(int sourceId, const AudioClip& clip, float volume) {
    auto found = clips_.find(&clip);
    if (found == clips_.end()) {
        // Ids start at 1 and stay unique because clips are never erased from the map.
        const int id = static_cast<int>(clips_.size()) + 1;
        qw_audio_clip(id, clip.samples.data(), static_cast<int>(clip.samples.size()), clip.sampleRate);
        found = clips_.emplace(&clip, id).first;
    }
    qw_audio_play(sourceId, found->second, volume);
}

void WebAudioDevice::stop(int sourceId) { qw_audio_stop(sourceId); }

void WebAudioDevice::setGlobalVolume(float volume) { qw_audio_volume(volume); }

}  // namespace engine::web
