#include "engine/sdl/sdl_audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "quiet_stderr.h"

namespace engine::sdl {
namespace {

int mixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

SdlAudioDevice::SdlAudioDevice(Log log) : log_(std::move(log)) {
    std::string failure;
    {
        const QuietStderr quiet;  // the sound libraries report each driver they try
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = std::string("audio: no audio system (") + SDL_GetError() + "); the game runs silent";
        } else if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kChunkFrames) != 0) {
            failure = std::string("audio: cannot open an audio device (") + Mix_GetError() + "); the game runs silent";
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!failure.empty()) {
        log_(failure);
        return;
    }
    Mix_QuerySpec(&deviceRate_, &deviceFormat_, &deviceChannels_);
    Mix_AllocateChannels(0);
    open_ = true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : chunks_) Mix_FreeChunk(converted->chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::chunkFor(const AudioClip& clip) {
    auto& slot = chunks_[&clip];
    // The same address with other contents is another clip (the old one ended).
    if (slot && slot->name == clip.name && slot->samples == clip.samples.size()) return slot->chunk;
    if (slot) {
        Mix_HaltChannel(-1);
        Mix_FreeChunk(slot->chunk);
        slot.reset();
    }
    if (clip.samples.empty() || clip.sampleRate <= 0) return nullptr;

    // Once per clip: mono float at the clip's rate to the device's own format.
    std::vector<float> clamped(clip.samples.size());
    std::transform(clip.samples.begin(), clip.samples.end(), clamped.begin(),
                   [](float s) { return std::clamp(s, -1.0f, 1.0f); });
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, 1, clip.sampleRate, deviceFormat_, static_cast<Uint8>(deviceChannels_), deviceRate_);
    if (!stream) {
        log_("audio: cannot convert \"" + clip.name + "\": " + SDL_GetError());
        return nullptr;
    }
    auto converted = std::make_unique<Converted>();
    converted->name = clip.name;
    converted->samples = clip.samples.size();
    SDL_AudioStreamPut(stream, clamped.data(), static_cast<int>(clamped.size() * sizeof(float)));
    SDL_AudioStreamFlush(stream);
    converted->bytes.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
    const int got = SDL_AudioStreamGet(stream, converted->bytes.data(), static_cast<int>(converted->bytes.size()));
    SDL_FreeAudioStream(stream);
    converted->bytes.resize(static_cast<std::size_t>(std::max(got, 0)));
    if (converted->bytes.empty()) return nullptr;
    converted->chunk = Mix_QuickLoad_RAW(converted->bytes.data(), static_cast<Uint32>(converted->bytes.size()));
    if (!converted->chunk) {
        log_("audio: cannot load \"" + clip.name + "\": " + Mix_GetError());
        return nullptr;
    }
    slot = std::move(converted);
    return slot->chunk;
}

int SdlAudioDevice::channelFor(int sourceId) {
    const auto found = channels_.find(sourceId);
    if (found != channels_.end()) return found->second;
    const int channel = nextChannel_ % kMaxChannels;
    ++nextChannel_;
    if (channel >= Mix_AllocateChannels(-1)) Mix_AllocateChannels(channel + 1);
    // A reused channel belongs to its newest source only.
    for (auto it = channels_.begin(); it != channels_.end();)
        it = it->second == channel ? channels_.erase(it) : std::next(it);
    channels_[sourceId] = channel;
    return channel;
}

void SdlAudioDevice::play(int sourceId, const AudioClip& clip, float volume) {
    if (!open_) return;
    Mix_Chunk* chunk = chunkFor(clip);
    const int channel = channelFor(sourceId);
    // Playing on a source stops its previous clip, even when the new one is silent.
    Mix_HaltChannel(channel);
    if (!chunk) return;
    Mix_Volume(channel, mixerVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
}

void SdlAudioDevice::stop(int sourceId) {
    if (!open_) return;
    const auto found = channels_.find(sourceId);
    if (found != channels_.end()) Mix_HaltChannel(found->second);
}

void SdlAudioDevice::setGlobalVolume(float volume) {
    if (open_) Mix_MasterVolume(mixerVolume(volume));
}

}  // namespace engine::sdl
