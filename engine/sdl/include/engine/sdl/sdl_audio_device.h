#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/sdl/log.h"

struct Mix_Chunk;

namespace engine::sdl {

// Sound through SDL2_mixer: each source plays on a mixer channel of its own,
// the global volume is the mixer's master volume. When no audio device can
// be opened (no sound card, no server) the game runs silent: one log line,
// and every call does nothing. Main-thread only.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChunkFrames = 1024;  // about 23 ms of latency
    // Sources beyond this share channels, oldest first.
    static constexpr int kMaxChannels = 64;

    explicit SdlAudioDevice(Log log);
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    ~SdlAudioDevice() override;

    void play(int sourceId, const AudioClip& clip, float volume) override;
    void stop(int sourceId) override;
    void setGlobalVolume(float volume) override;

    bool isOpen() const { return open_; }
    // Clips converted so far (each is converted once).
    std::size_t convertedClips() const { return chunks_.size(); }

private:
    struct Converted {
        std::string name;
        std::size_t samples = 0;
        std::vector<unsigned char> bytes;  // owned here: the mixer chunk points into it
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* chunkFor(const AudioClip& clip);
    int channelFor(int sourceId);

    Log log_;
    bool open_ = false;
    int deviceRate_ = 0;
    unsigned short deviceFormat_ = 0;
    int deviceChannels_ = 0;
    std::map<const AudioClip*, std::unique_ptr<Converted>> chunks_;
    std::map<int, int> channels_;
    int nextChannel_ = 0;
};

}  // namespace engine::sdl
