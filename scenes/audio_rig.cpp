#include "scenes/audio_rig.h"

#include <string>

#include "engine/audio.h"
#include "services/audio_manager.h"
#include "services/sound_clips.h"

namespace quartet::scenes {
namespace {

// Mix levels, on clips made equally loud: the cell cue repeats while
// dragging, so it sits a little lower; the rest alike, so no cue is more
// than a couple of dB above another.
constexpr float kPanelsVolume = 0.7f;
constexpr float kTimeVolume = 0.85f;
constexpr float kSoundVolume = 0.85f;
constexpr float kGroupVolume = 0.8f;

engine::AudioSource& makeSource(engine::Scene& scene, engine::GameObject& parent, const std::string& name, float volume) {
    auto& source = scene.create(name, &parent).add<engine::AudioSource>();
    source.volume = volume;
    return source;
}

}  // namespace

AudioManager& buildAudioManager(engine::Scene& scene) {
    engine::GameObject& object = scene.create("AudioManager");
    auto& manager = object.add<AudioManager>();
    manager.PanelsSource = makeSource(scene, object, "PanelsSource", kPanelsVolume);
    manager.TimeSource = makeSource(scene, object, "TimeSource", kTimeVolume);
    manager.SoundSource = makeSource(scene, object, "SoundSource", kSoundVolume);
    manager.GroupSource = makeSource(scene, object, "GroupSource", kGroupVolume);
    // Each clip is synthesised when its cue first sounds, not here.
    manager.Click = CueClip(sounds::click);
    manager.Pause = CueClip(sounds::pauseClick);
    manager.Time = CueClip(sounds::countdownBeep);
    manager.Panels = CueClip(sounds::cellCue);
    manager.SelectTime = CueClip(sounds::rouletteTick);
    manager.Group = CueClip(sounds::groupChime);
    return manager;
}

}  // namespace quartet::scenes
