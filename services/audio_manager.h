#pragma once

#include <memory>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/object_ref.h"

namespace quartet {

// The game's short sound cues, each a fixed clip on a fixed source. Starting
// a cue stops whatever its source was playing; cues on different sources
// sound together. Muting is the global volume's job, not this class's.
class AudioManager : public engine::Behaviour {
public:
    engine::ComponentRef<engine::AudioSource> PanelsSource;  // the cell cue
    engine::ComponentRef<engine::AudioSource> TimeSource;    // the countdown beep
    engine::ComponentRef<engine::AudioSource> SoundSource;   // buttons and the roulette tick
    engine::ComponentRef<engine::AudioSource> GroupSource;   // a group met: its own, so no click cuts it
    std::shared_ptr<const engine::AudioClip> Click;
    std::shared_ptr<const engine::AudioClip> Pause;
    std::shared_ptr<const engine::AudioClip> Time;
    std::shared_ptr<const engine::AudioClip> Panels;
    std::shared_ptr<const engine::AudioClip> SelectTime;
    std::shared_ptr<const engine::AudioClip> Group;

    void PlayClick();
    void PlayPauseClick();
    void PlayTimeSound();
    void PlayPanelsSound();
    void PlaySelectTimeButton();
    void PlayGroupSound();
};

}  // namespace quartet
