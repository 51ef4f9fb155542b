#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::sdl {

// Sums the sounds playing on numbered channels into interleaved 16-bit
// stereo frames, each channel at its own volume and all of them at the
// master volume, saturating rather than wrapping. A sound is 16-bit stereo
// already at the device's rate; the mixer only points into it, so the
// caller keeps it alive while it plays (halt first, then free).
// Not thread-safe: the audio device locks around every call.
class ChannelMixer {
public:
    struct Sound {
        const std::int16_t* samples = nullptr;  // left, right, left, right, ...
        std::size_t frames = 0;
    };

    void play(int channel, Sound sound, float volume);
    void halt(int channel);
    void haltAll();
    void setMasterVolume(float volume);
    bool playing(int channel) const;
    // Frames until the longest sound still playing ends (0: nothing plays).
    std::size_t framesLeft() const;

    // Fills `frames` stereo frames of `out`: silence where nothing plays.
    void mix(std::int16_t* out, std::size_t frames);

private:
    struct Voice {
        int channel = 0;
        Sound sound;
        std::size_t position = 0;
        float volume = 1.0f;
    };

    std::vector<Voice> voices_;
    std::vector<float> sum_;
    float master_ = 1.0f;
};

}  // namespace engine::sdl
