/*
 * Feeds short hand-written stereo clips to the mixer and compares its interleaved 16-bit output
 * sample for sample, with no sound device involved. The first test checks volumes and the limits
 * of the sum, with a fresh mixer for each case. The second keeps one mixer throughout, so each
 * step starts from the play positions the step before left.
 */
#include "channel_mixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using engine::sdl::ChannelMixer;

// The result points into the vector, so the tests keep each vector alive in a named variable. The
// length is in stereo frames, half the number of samples.
ChannelMixer::Sound soundOf(const std::vector<std::int16_t>& samples) { return {samples.data(), samples.size() / 2}; }

std::vector<std::int16_t> mixed(ChannelMixer& mixer, std::size_t frames) {
    std::vector<std::int16_t> out(frames * 2, 777);  // not silence: every sample must be written
    mixer.mix(out.data(), frames);
    return out;
}

TEST(ChannelMixer, SumsChannelsAtTheirVolumesAndHoldsTheSumInRange) {
    const std::vector<std::int16_t> a = {1000, -1000, 2000, -2000};
    const std::vector<std::int16_t> loud = {30000, -30000, 30000, -30000};
    struct Case {
        const char* what;
        float volumeA, volumeLoud, master;
        std::vector<std::int16_t> expected;  // two frames
    };
    // Left channel of "two sounds add": 1000 + 30000 * 0.5 = 16000, then 2000 + 15000 = 17000. In
    // the last case 4, -2 and 9 become 1, 0 and 1, which leaves the first sound unchanged.
    const Case cases[] = {
        {"one sound at full volume is copied", 1.0f, 0.0f, 1.0f, {1000, -1000, 2000, -2000}},
        {"a channel's volume scales it", 0.5f, 0.0f, 1.0f, {500, -500, 1000, -1000}},
        {"the master volume scales the sum", 1.0f, 0.0f, 0.25f, {250, -250, 500, -500}},
        {"two sounds add", 1.0f, 0.5f, 1.0f, {16000, -16000, 17000, -17000}},
        {"volumes outside 0..1 are held to it", 4.0f, -2.0f, 9.0f, {1000, -1000, 2000, -2000}},
    };
    for (const Case& c : cases) {
        ChannelMixer mixer;
        mixer.setMasterVolume(c.master);
        mixer.play(1, soundOf(a), c.volumeA);
        mixer.play(2, soundOf(loud), c.volumeLoud);
        EXPECT_EQ(mixed(mixer, 2), c.expected) << c.what;
    }
    // A sum past the range is held at its edges instead of wrapping.
    ChannelMixer mixer;
    // The sums are 90000 and -90000, far outside 16 bits.
    for (int channel = 0; channel < 3; ++channel) mixer.play(channel, soundOf(loud), 1.0f);
    EXPECT_EQ(mixed(mixer, 1), (std::vector<std::int16_t>{32767, -32768}));
}

TEST(ChannelMixer, ASoundPlaysOnceAcrossBuffersThenItsChannelFallsQuiet) {
    const std::vector<std::int16_t> ramp = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    ChannelMixer mixer;
    mixer.play(7, soundOf(ramp), 1.0f);
    EXPECT_EQ(mixed(mixer, 3), (std::vector<std::int16_t>{1, 1, 2, 2, 3, 3}));
    EXPECT_TRUE(mixer.playing(7));
    // Two of the five frames are left, so the third frame asked for is filled with zeros.
    EXPECT_EQ(mixed(mixer, 3), (std::vector<std::int16_t>{4, 4, 5, 5, 0, 0}));
    EXPECT_FALSE(mixer.playing(7));
    EXPECT_EQ(mixed(mixer, 2), (std::vector<std::int16_t>(4, 0)));

    // Playing again on a channel starts over, in place of what played there.
    mixer.play(7, soundOf(ramp), 1.0f);
    // Moves the position to the third frame: carrying on from there would give 3, not 1.
    mixed(mixer, 2);
    mixer.play(7, soundOf(ramp), 1.0f);
    EXPECT_EQ(mixed(mixer, 1), (std::vector<std::int16_t>{1, 1}));

    // Halting one channel leaves the others; halting all leaves silence.
    const std::vector<std::int16_t> steady = {10, 10, 10, 10, 10, 10};
    mixer.play(8, soundOf(steady), 1.0f);
    // Channel 7 still has four frames to play; left running, it would make the next sample 12.
    mixer.halt(7);
    EXPECT_EQ(mixed(mixer, 1), (std::vector<std::int16_t>{10, 10}));
    mixer.haltAll();
    EXPECT_FALSE(mixer.playing(8));
    EXPECT_EQ(mixed(mixer, 1), (std::vector<std::int16_t>{0, 0}));

    // An empty sound stops its channel and plays nothing.
    mixer.play(8, soundOf(steady), 1.0f);
    mixer.play(8, {}, 1.0f);
    EXPECT_FALSE(mixer.playing(8));
}

}  // namespace
