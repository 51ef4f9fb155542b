#include "engine/sdl/sdl_audio_device.h"

#include <SDL.h>

#include <algorithm>

#include "channel_mixer.h"
#include "quiet_stderr.h"

namespace engine::sdl {
namespace {

// Holds the audio thread off the mix while the main thread changes it. A
// shut device has no thread: there is nothing to hold off.
class AudioLock {
public:
    explicit AudioLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~AudioLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

SdlAudioDevice::SdlAudioDevice(Log log, Opening opening, double shutAfterSeconds)
    : log_(std::move(log)), shutAfterSeconds_(shutAfterSeconds), mixer_(std::make_unique<ChannelMixer>()) {
    if (opening == Opening::Now) open();
}

SdlAudioDevice::~SdlAudioDevice() {
    if (shutting_.joinable()) shutting_.join();
    // Closing waits for the audio thread, which then no longer reads the clips.
    if (device_) SDL_CloseAudioDevice(device_);
    if (systemUp_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::open() {
    if (tried_) return;
    tried_ = true;
    std::string failure;
    {
        const QuietStderr quiet;  // the sound libraries report each driver they try
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = std::string("audio: no audio system (") + SDL_GetError() + "); the game runs silent";
        } else if (!openDevice(failure)) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!failure.empty()) {
        log_(failure);
        return;
    }
    systemUp_ = canPlay_ = true;
    mixer_->setMasterVolume(globalVolume_);
    // Left paused: the first sound starts it, or in a while it shuts.
    quietSince_ = std::chrono::steady_clock::now();
}

bool SdlAudioDevice::openDevice(std::string& failure) {
    // Our format whatever the card's: SDL converts behind the mix.
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kChunkFrames;
    wanted.callback = &SdlAudioDevice::fill;
    wanted.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    paused_ = true;
    if (!device_) failure = std::string("audio: cannot open an audio device (") + SDL_GetError() + "); the game runs silent";
    return device_ != 0;
}

void SdlAudioDevice::shutDevice() {
    if (shutting_.joinable()) shutting_.join();
    // Paused, the device no longer calls the mix; closing it waits for its
    // thread to finish the chunk it is on, which is no wait for the frame.
    shutting_ = std::thread([device = device_] { SDL_CloseAudioDevice(device); });
    device_ = 0;
}

SdlAudioDevice::State SdlAudioDevice::state() const {
    if (!device_) return State::Shut;
    return paused_ ? State::Paused : State::Playing;
}

double SdlAudioDevice::secondsUntilSilent() const {
    if (!device_) return kNothingDue;
    if (paused_) {
        const std::chrono::duration<double> quiet = std::chrono::steady_clock::now() - quietSince_;
        return std::max(shutAfterSeconds_ - quiet.count(), 0.0);
    }
    std::size_t left = 0;
    {
        const AudioLock lock(device_);
        left = mixer_->framesLeft();
    }
    // The mix runs a chunk ahead of what is heard.
    return static_cast<double>(left + (left > 0 ? kChunkFrames : 0)) / kSampleRate;
}

void SdlAudioDevice::restIfSilent() {
    if (!device_) return;
    if (paused_) {
        const std::chrono::duration<double> quiet = std::chrono::steady_clock::now() - quietSince_;
        if (quiet.count() >= shutAfterSeconds_) shutDevice();
        return;
    }
    {
        const AudioLock lock(device_);
        if (mixer_->framesLeft() > 0) return;
    }
    // What the mix handed over before is played out; from now on SDL feeds the device silence.
    SDL_PauseAudioDevice(device_, 1);
    paused_ = true;
    quietSince_ = std::chrono::steady_clock::now();
}

void SdlAudioDevice::fill(void* self, unsigned char* stream, int bytes) {
    auto& device = *static_cast<SdlAudioDevice*>(self);
    device.mixer_->mix(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(std::int16_t)));
}

const SdlAudioDevice::Converted* SdlAudioDevice::convert(const AudioClip& clip) {
    auto& slot = converted_[&clip];
    // The same address with other contents is another clip (the old one ended).
    if (slot && slot->name == clip.name && slot->samples == clip.samples.size()) return slot.get();
    if (slot) {
        const AudioLock lock(device_);
        mixer_->haltAll();
        slot.reset();
    }
    if (clip.samples.empty() || clip.sampleRate <= 0) return nullptr;

    // Once per clip: mono float at the clip's rate to stereo 16-bit at ours.
    std::vector<float> clamped(clip.samples.size());
    std::transform(clip.samples.begin(), clip.samples.end(), clamped.begin(),
                   [](float s) { return std::clamp(s, -1.0f, 1.0f); });
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, 1, clip.sampleRate, AUDIO_S16SYS, 2, kSampleRate);
    if (!stream) {
        log_("audio: cannot convert \"" + clip.name + "\": " + SDL_GetError());
        return nullptr;
    }
    auto converted = std::make_unique<Converted>();
    converted->name = clip.name;
    converted->samples = clip.samples.size();
    SDL_AudioStreamPut(stream, clamped.data(), static_cast<int>(clamped.size() * sizeof(float)));
    SDL_AudioStreamFlush(stream);
    const int available = SDL_AudioStreamAvailable(stream);
    converted->frames.resize(static_cast<std::size_t>(std::max(available, 0)) / sizeof(std::int16_t));
    const int got = SDL_AudioStreamGet(stream, converted->frames.data(),
                                       static_cast<int>(converted->frames.size() * sizeof(std::int16_t)));
    SDL_FreeAudioStream(stream);
    // Whole stereo frames only.
    converted->frames.resize(static_cast<std::size_t>(std::max(got, 0)) / (2 * sizeof(std::int16_t)) * 2);
    if (converted->frames.empty()) return nullptr;
    slot = std::move(converted);
    return slot.get();
}

int SdlAudioDevice::channelFor(int sourceId) {
    const auto found = channels_.find(sourceId);
    if (found != channels_.end()) return found->second;
    const int channel = nextChannel_ % kMaxChannels;
    ++nextChannel_;
    // A reused channel belongs to its newest source only.
    for (auto it = channels_.begin(); it != channels_.end();)
        it = it->second == channel ? channels_.erase(it) : std::next(it);
    channels_[sourceId] = channel;
    return channel;
}

void SdlAudioDevice::play(int sourceId, const AudioClip& clip, float volume) {
    if (!canPlay_) return;
    const Converted* converted = convert(clip);
    if (converted && !device_) {
        if (shutting_.joinable()) shutting_.join();
        std::string failure;
        if (!openDevice(failure)) {
            // The card or the sound server went away since.
            log_(failure);
            canPlay_ = false;
            return;
        }
    }
    const int channel = channelFor(sourceId);
    {
        const AudioLock lock(device_);
        // Playing on a source stops its previous clip, even when the new one is silent.
        if (!converted) {
            mixer_->halt(channel);
            return;
        }
        mixer_->play(channel, {converted->frames.data(), converted->frames.size() / 2}, volume);
    }
    if (paused_) {
        // The sound is in the mix before the device asks for its next chunk.
        SDL_PauseAudioDevice(device_, 0);
        paused_ = false;
    }
}

void SdlAudioDevice::stop(int sourceId) {
    if (!canPlay_) return;
    const auto found = channels_.find(sourceId);
    if (found == channels_.end()) return;
    const AudioLock lock(device_);
    mixer_->halt(found->second);
}

void SdlAudioDevice::setGlobalVolume(float volume) {
    globalVolume_ = volume;
    if (!canPlay_) return;
    const AudioLock lock(device_);
    mixer_->setMasterVolume(volume);
}

}  // namespace engine::sdl
