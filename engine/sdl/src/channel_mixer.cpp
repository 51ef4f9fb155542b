/*
 * Keeps a list of voices, one for each channel that sounds, and adds them up chunk by chunk.
 * play() replaces whatever its channel held, and mix() moves each voice forward and drops it once
 * its frames run out. The queries read that same list, so a channel counts as playing until the
 * mix has consumed its last frame.
 */
#include "channel_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

// std::clamp would let NaN through and spoil the whole sum, so anything not finite counts as
// silence, even plus infinity.
float unit(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }

}  // namespace

void ChannelMixer::play(int channel, Sound sound, float volume) {
    halt(channel);
    if (!sound.samples || sound.frames == 0) return;
    voices_.push_back({channel, sound, 0, unit(volume)});
}

void ChannelMixer::halt(int channel) {
    std::erase_if(voices_, [channel](const Voice& v) { return v.channel == channel; });
}

void ChannelMixer::haltAll() { voices_.clear(); }

void ChannelMixer::setMasterVolume(float volume) { master_ = unit(volume); }

bool ChannelMixer::playing(int channel) const {
    return std::any_of(voices_.begin(), voices_.end(), [channel](const Voice& v) { return v.channel == channel; });
}

std::size_t ChannelMixer::framesLeft() const {
    std::size_t left = 0;
    // Cannot underflow: mix() advances a position by no more than the frames that remain.
    for (const Voice& voice : voices_) left = std::max(left, voice.sound.frames - voice.position);
    return left;
}

void ChannelMixer::mix(std::int16_t* out, std::size_t frames) {
    const std::size_t samples = frames * 2;
    if (voices_.empty()) {
        std::fill(out, out + samples, std::int16_t{0});
        return;
    }
    sum_.assign(samples, 0.0f);
    for (Voice& voice : voices_) {
        const std::size_t count = std::min(frames, voice.sound.frames - voice.position);
        const std::int16_t* from = voice.sound.samples + voice.position * 2;
        for (std::size_t i = 0; i < count * 2; ++i) sum_[i] += static_cast<float>(from[i]) * voice.volume;
        voice.position += count;
    }
    std::erase_if(voices_, [](const Voice& v) { return v.position >= v.sound.frames; });
    // Clamped only after summing: two samples of 30000 at full volume make 60000 and come out as
    // 32767.
    for (std::size_t i = 0; i < samples; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(std::lround(sum_[i] * master_), -32768L, 32767L));
}

}  // namespace engine::sdl
