#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/sdl/log.h"

namespace engine::sdl {

class ChannelMixer;

// Sound through SDL's audio device: each source plays on a channel of its
// own, mixed by our ChannelMixer; the global volume is the mix's master
// volume. When no audio device can be opened (no sound card, no server) the
// game runs silent: one log line, and every call does nothing.
//
// While nothing plays the device rests, in two steps. A frame after the
// last sound ends it is paused, so its thread does no mixing; but SDL keeps
// a paused device's thread awake, feeding the card silence a chunk at a
// time, so after shutAfterSeconds more of silence the device is shut, which
// ends that thread. The next sound resumes a paused device or opens a shut
// one again, with the sound handed to the mix first, so the sound's first
// samples are the first the device plays after the silence. A device is
// shut on a thread of its own, since SDL waits out the audio thread's chunk
// (on a sound server, seen to take 1.6 s).
//
// Opening a device can take a while (a sound server answers over a
// socket), so a window may open it after its first picture: made with
// Opening::Later, the device stays shut, and silent, until open().
// Main-thread only; the mix itself runs on SDL's audio thread.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChunkFrames = 1024;  // about 23 ms of latency
    // Sources beyond this share channels, oldest first.
    static constexpr int kMaxChannels = 64;
    // Long enough that the cues of a sequence (the last ten seconds' beeps,
    // the roulette's ticks) keep the device open between them.
    static constexpr double kShutAfterSeconds = 2.0;

    enum class State { Playing, Paused, Shut };

    enum class Opening { Now, Later };

    explicit SdlAudioDevice(Log log, Opening opening = Opening::Now, double shutAfterSeconds = kShutAfterSeconds);
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice() override;

    // Opens the device; after the first call, does nothing.
    void open();

    void play(int sourceId, const AudioClip& clip, float volume) override;
    void stop(int sourceId) override;
    void setGlobalVolume(float volume) override;
    double secondsUntilSilent() const override;
    void restIfSilent() override;

    // Sound works: the device opened (it may be shut for now, while silent).
    bool canPlay() const { return canPlay_; }
    State state() const;
    // Clips converted so far (each is converted once).
    std::size_t convertedClips() const { return converted_.size(); }

private:
    class Closer;
    struct Converted {
        std::string name;
        std::size_t samples = 0;
        std::vector<std::int16_t> frames;  // stereo at kSampleRate; the mixer points into it
    };

    // Opens SDL's device, paused; false, with the reason in failure, if it cannot.
    bool openDevice(std::string& failure);
    void shutDevice();
    const Converted* convert(const AudioClip& clip);
    int channelFor(int sourceId);
    static void fill(void* self, unsigned char* stream, int bytes);

    Log log_;
    double shutAfterSeconds_;
    bool tried_ = false;
    bool systemUp_ = false;  // SDL's audio system, from a good open() to the end
    bool canPlay_ = false;
    std::uint32_t device_ = 0;  // 0 while shut
    bool paused_ = true;        // SDL opens a device paused
    std::chrono::steady_clock::time_point quietSince_;
    std::unique_ptr<Closer> closer_;  // made at the first shut
    float globalVolume_ = 1.0f;
    std::unique_ptr<ChannelMixer> mixer_;
    std::map<const AudioClip*, std::unique_ptr<Converted>> converted_;
    std::map<int, int> channels_;
    int nextChannel_ = 0;
};

}  // namespace engine::sdl
