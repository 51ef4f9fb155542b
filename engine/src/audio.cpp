/*
 * Carries sound requests from a source through its scene's engine to the audio device; without a
 * device, playing and stopping do nothing.
 */
#include "engine/audio.h"

#include "engine/engine.h"
#include "engine/game_object.h"

namespace engine {

void AudioSystem::setGlobalVolume(float volume) {
    // Kept even when there is no device to tell.
    globalVolume_ = volume;
    if (device_) device_->setGlobalVolume(volume);
}

void AudioSystem::play(int sourceId, const AudioClip& clip, float volume) {
    if (device_) device_->play(sourceId, clip, volume);
}

void AudioSystem::stop(int sourceId) {
    if (device_) device_->stop(sourceId);
}

int AudioSource::id() {
    // Zero means no id yet; the first use fetches one, and later calls reuse it.
    if (id_ == 0) id_ = gameObject().scene().engine().audio().newSourceId();
    return id_;
}

void AudioSource::Play() {
    if (!clip) return;
    gameObject().scene().engine().audio().play(id(), *clip, volume);
}

void AudioSource::Stop() { gameObject().scene().engine().audio().stop(id()); }

}  // namespace engine
