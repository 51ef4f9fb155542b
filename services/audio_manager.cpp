/*
 * Plays sound cues by pairing a clip with an audio source; the clip is made on its first use.
 */
#include "services/audio_manager.h"

namespace quartet {
namespace {

void playOn(const engine::ComponentRef<engine::AudioSource>& source, const CueClip& clip) {
    // A scene without this source stays silent rather than failing.
    if (!source) return;
    source->clip = clip.get();
    source->Play();
}

}  // namespace

const std::shared_ptr<const engine::AudioClip>& CueClip::get() const {
    // Once clip_ is set the maker is not called again; a maker that returned null is asked again
    // at the next call.
    if (!clip_ && maker_) clip_ = maker_();
    return clip_;
}

void AudioManager::PlayClick() { playOn(SoundSource, Click); }
void AudioManager::PlayPauseClick() { playOn(SoundSource, Pause); }
void AudioManager::PlayTimeSound() { playOn(TimeSource, Time); }
void AudioManager::PlayPanelsSound() { playOn(PanelsSource, Panels); }
void AudioManager::PlaySelectTimeButton() { playOn(SoundSource, SelectTime); }
void AudioManager::PlayGroupSound() { playOn(GroupSource, Group); }

}  // namespace quartet
