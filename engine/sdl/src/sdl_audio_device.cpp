#include "engine/sdl/sdl_audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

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

// Closes devices on a thread of its own, one after another: SDL waits for a
// device's thread to finish the chunk it is on, and a sound server can hold
// it for more than a second. The thread sleeps while there is nothing to close.
class SdlAudioDevice::Closer {
public:
    Closer() : thread_([this] { run(); }) {}
    ~Closer() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    Closer(const Closer&) = delete;
    Closer& operator=(const Closer&) = delete;

    void close(std::uint32_t device) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            waiting_.push_back(device);
        }
        wake_.notify_one();
    }

    // Returns once every device handed over is closed; true if one was still
    // closing.
    bool finish() {
        std::unique_lock<std::mutex> lock(mutex_);
        const bool busy = closing_ || !waiting_.empty();
        done_.wait(lock, [this] { return !closing_ && waiting_.empty(); });
        return busy;
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
            if (waiting_.empty()) return;  // stopping, and every device closed
            const std::uint32_t device = waiting_.front();
            waiting_.pop_front();
            closing_ = true;
            lock.unlock();
            SDL_CloseAudioDevice(device);
            lock.lock();
            closing_ = false;
            if (waiting_.empty()) done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::uint32_t> waiting_;
    bool closing_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: it starts once the rest is ready
};

SdlAudioDevice::SdlAudioDevice(Log log, Opening opening, double shutAfterSeconds)
    : log_(std::move(log)), shutAfterSeconds_(shutAfterSeconds), mixer_(std::make_unique<ChannelMixer>()) {
    if (opening == Opening::Now) open();
}

SdlAudioDevice::~SdlAudioDevice() {
    closer_.reset();  // waits for the devices being closed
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
    // Paused, the device no longer calls the mix, so it may close while the
    // next cue opens another.
    if (!closer_) closer_ = std::make_unique<Closer>();
    closer_->close(device_);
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
        std::string failure;
        // Some drivers hold one device at a time: if the one before is still
        // closing, this cue waits for it.
        if (!openDevice(failure) && !(closer_ && closer_->finish() && openDevice(failure))) {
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
