#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/due.h"

namespace engine {

// A sound held in memory: mono float samples in -1..1.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    float duration() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0.0f; }
};

// What a front end implements to make sound. Source ids are stable for the
// life of a source; playing on a source stops its previous clip.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual void play(int sourceId, const AudioClip& clip, float volume) = 0;
    virtual void stop(int sourceId) = 0;
    virtual void setGlobalVolume(float volume) = 0;
    // Seconds until what plays now has been heard to its end; kNothingDue
    // when nothing plays (or the device keeps no count). The engine is due
    // then, so a device that rests in silence gets its restIfSilent().
    virtual double secondsUntilSilent() const { return kNothingDue; }
    // At the start of every frame: a device may stop its work while nothing plays.
    virtual void restIfSilent() {}
};

// The audio model: one global volume and the device behind it.
class AudioSystem {
public:
    explicit AudioSystem(AudioDevice* device) : device_(device) {}

    float globalVolume() const { return globalVolume_; }
    void setGlobalVolume(float volume);

    void play(int sourceId, const AudioClip& clip, float volume);
    void stop(int sourceId);
    int newSourceId() { return ++lastSourceId_; }

private:
    AudioDevice* device_;
    float globalVolume_ = 1.0f;
    int lastSourceId_ = 0;
};

// A source plays one clip at a time: Play restarts it from its beginning.
class AudioSource : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other) : Component(other), clip(other.clip), volume(other.volume) {}
    AudioSource& operator=(const AudioSource&) = delete;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;

    void Play();
    void Stop();
    int id();

private:
    int id_ = 0;
};

}  // namespace engine
