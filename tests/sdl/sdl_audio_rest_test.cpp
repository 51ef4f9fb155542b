// The sound device rests while nothing plays: paused after the last sound
// has been heard, and started again by the next one without losing any of
// its samples. SDL's disk driver writes what a card would have played.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/sdl/sdl_audio_device.h"

namespace fs = std::filesystem;

namespace {

// A tenth of a second rising from silence to a fifth of full scale: its first
// samples are small but not zero, so a lost beginning shows in the count.
engine::AudioClip ramp() {
    engine::AudioClip clip;
    clip.name = "ramp";
    clip.sampleRate = engine::sdl::SdlAudioDevice::kSampleRate;
    for (int i = 0; i < clip.sampleRate / 10; ++i) clip.samples.push_back(0.01f + 0.19f * i / (clip.sampleRate / 10));
    return clip;
}

// Runs of sounding stereo frames in what the device wrote, each as its length and its first left sample.
struct SoundingRun {
    std::size_t frames;
    std::int16_t first;
};

std::vector<SoundingRun> soundingRuns(const std::vector<std::int16_t>& samples) {
    std::vector<SoundingRun> runs;
    bool inRun = false;
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
        const bool sounding = samples[i] != 0 || samples[i + 1] != 0;
        if (sounding && !inRun) runs.push_back({0, samples[i]});
        if (sounding) ++runs.back().frames;
        inRun = sounding;
    }
    return runs;
}

TEST(SdlAudioRest, PausedInSilenceAndResumedByACueWithItsFirstSamplesIntact) {
    const std::string heard = (fs::temp_directory_path() / ("quartet-rest-" + std::to_string(::getpid()))).string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
    const engine::AudioClip clip = ramp();
    {
        std::vector<std::string> log;
        engine::sdl::SdlAudioDevice device([&](const std::string& l) { log.push_back(l); });
        ASSERT_TRUE(device.isOpen()) << (log.empty() ? "" : log.front());
        EXPECT_TRUE(device.resting()) << "nothing has played yet";
        EXPECT_EQ(device.secondsUntilSilent(), engine::kNothingDue);

        for (int cue = 0; cue < 2; ++cue) {
            SCOPED_TRACE("cue " + std::to_string(cue));
            device.play(1, clip, 1.0f);
            EXPECT_FALSE(device.resting());
            // The tenth of a second, and the chunk the mix runs ahead.
            const double due = device.secondsUntilSilent();
            EXPECT_GT(due, 0.09);
            EXPECT_LT(due, 0.2);
            device.restIfSilent();
            EXPECT_FALSE(device.resting()) << "paused while the cue plays";
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            device.restIfSilent();
            EXPECT_TRUE(device.resting());
            EXPECT_EQ(device.secondsUntilSilent(), engine::kNothingDue);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
    std::ifstream in(heard, std::ios::binary);
    std::vector<std::int16_t> samples;
    for (std::int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
    fs::remove(heard);
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_AUDIODRIVER");

    // Each cue whole, from its first sample (1% of full scale), with silence on either side.
    const std::vector<SoundingRun> runs = soundingRuns(samples);
    ASSERT_EQ(runs.size(), 2u);
    for (const SoundingRun& run : runs) {
        EXPECT_EQ(run.frames, clip.samples.size());
        EXPECT_NEAR(run.first, 0.01 * 32767, 2);
    }
}

}  // namespace
