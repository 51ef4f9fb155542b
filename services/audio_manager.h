#pragma once

#include <memory>
#include <utility>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/object_ref.h"

namespace quartet {

// A cue's clip, made the first time it is asked for (played, usually):
// synthesising every clip while the scene is built would hold up the first
// picture. A cue played before its clip exists is not lost: the clip is made
// there and then, and plays.
class CueClip {
public:
    using Maker = std::shared_ptr<const engine::AudioClip> (*)();

    CueClip() = default;
    // A clip already made (tests hand in their own).
    CueClip(std::shared_ptr<const engine::AudioClip> clip) : clip_(std::move(clip)) {}  // NOLINT: a clip is a cue's clip
    CueClip(std::shared_ptr<engine::AudioClip> clip) : clip_(std::move(clip)) {}        // NOLINT
    explicit CueClip(Maker maker) : maker_(maker) {}

    // The clip, made now if it is not yet; null when there is neither.
    const std::shared_ptr<const engine::AudioClip>& get() const;
    bool made() const { return clip_ != nullptr; }
    // A clip, made or to be made.
    explicit operator bool() const { return clip_ || maker_; }

private:
    mutable std::shared_ptr<const engine::AudioClip> clip_;
    Maker maker_ = nullptr;
};

// The game's short sound cues, each a fixed clip on a fixed source. Starting
// a cue stops whatever its source was playing; cues on different sources
// sound together. Muting is the global volume's job, not this class's.
class AudioManager : public engine::Behaviour {
public:
    engine::ComponentRef<engine::AudioSource> PanelsSource;  // the cell cue
    engine::ComponentRef<engine::AudioSource> TimeSource;    // the countdown beep
    engine::ComponentRef<engine::AudioSource> SoundSource;   // buttons and the roulette tick
    engine::ComponentRef<engine::AudioSource> GroupSource;   // a group met: its own, so no click cuts it
    CueClip Click;
    CueClip Pause;
    CueClip Time;
    CueClip Panels;
    CueClip SelectTime;
    CueClip Group;

    void PlayClick();
    void PlayPauseClick();
    void PlayTimeSound();
    void PlayPanelsSound();
    void PlaySelectTimeButton();
    void PlayGroupSound();
};

}  // namespace quartet
