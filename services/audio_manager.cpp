#include "services/audio_manager.h"

namespace quartet {
namespace {

void playOn(const engine::ComponentRef<engine::AudioSource>& source,
            const std::shared_ptr<const engine::AudioClip>& clip) {
    // A scene without this source stays silent rather than failing.
    if (!source) return;
    source->clip = clip;
    source->Play();
}

}  // namespace

void AudioManager::PlayClick() { playOn(SoundSource, Click); }
void AudioManager::PlayPauseClick() { playOn(SoundSource, Pause); }
void AudioManager::PlayTimeSound() { playOn(TimeSource, Time); }
void AudioManager::PlayPanelsSound() { playOn(PanelsSource, Panels); }
void AudioManager::PlaySelectTimeButton() { playOn(SoundSource, SelectTime); }
void AudioManager::PlayGroupSound() { playOn(GroupSource, Group); }

}  // namespace quartet
