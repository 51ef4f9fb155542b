// The sound device rests while nothing plays: paused after the last sound
// has been heard, shut a while later (which ends SDL's audio thread), and
// started again by the next sound without losing any of its samples. SDL's
// disk driver writes what a card would have played, to the file named when
// the device opens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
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

std::vector<std::int16_t> samplesIn(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::int16_t> samples;
    for (std::int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
    return samples;
}

// SDL names its playback threads "SDLAudioP<n>".
int audioThreads() {
    int count = 0;
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        count += name.rfind("SDLAudio", 0) == 0;
    }
    return count;
}

// A new thread names itself once it runs, and a shut device's thread ends in
// the background: both are waited for, up to two seconds.
bool audioThreadsBecome(int count) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (audioThreads() != count) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

using State = engine::sdl::SdlAudioDevice::State;

TEST(SdlAudioRest, PausedThenShutInSilenceAndStartedByACueWithItsFirstSamplesIntact) {
    const std::string base = (fs::temp_directory_path() / ("quartet-rest-" + std::to_string(::getpid()))).string();
    const std::string first = base + "-1", second = base + "-2", third = base + "-3";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", first.c_str(), 1);
    const engine::AudioClip clip = ramp();
    constexpr double kShutAfter = 0.3;
    std::vector<std::string> log;
    {
        engine::sdl::SdlAudioDevice device([&](const std::string& l) { log.push_back(l); },
                                           engine::sdl::SdlAudioDevice::Opening::Now, kShutAfter);
        ASSERT_TRUE(device.canPlay()) << (log.empty() ? "" : log.front());
        EXPECT_EQ(device.state(), State::Paused) << "nothing has played yet";
        EXPECT_TRUE(audioThreadsBecome(1));

        // Plays the cue, and rests the device as a loop would once the cue is over.
        const auto cueThenSilence = [&] {
            device.play(1, clip, 1.0f);
            EXPECT_EQ(device.state(), State::Playing);
            // The tenth of a second, and the chunk the mix runs ahead.
            const double due = device.secondsUntilSilent();
            EXPECT_GT(due, 0.09);
            EXPECT_LT(due, 0.2);
            device.restIfSilent();
            EXPECT_EQ(device.state(), State::Playing) << "paused while the cue plays";
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            device.restIfSilent();
            EXPECT_EQ(device.state(), State::Paused);
            const double shutIn = device.secondsUntilSilent();
            EXPECT_GT(shutIn, 0.0);
            EXPECT_LE(shutIn, kShutAfter);
        };

        SCOPED_TRACE("a cue, and another while the device is paused");
        cueThenSilence();
        cueThenSilence();
        device.restIfSilent();
        EXPECT_EQ(device.state(), State::Paused) << "shut before its time";
        std::this_thread::sleep_for(std::chrono::milliseconds(350));
        device.restIfSilent();
        EXPECT_EQ(device.state(), State::Shut);
        EXPECT_EQ(device.secondsUntilSilent(), engine::kNothingDue);
        EXPECT_TRUE(audioThreadsBecome(0)) << "a shut device still has its thread";

        SCOPED_TRACE("a cue on the shut device");
        setenv("SDL_DISKAUDIOFILE", second.c_str(), 1);
        cueThenSilence();
        EXPECT_TRUE(audioThreadsBecome(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(350));
        device.restIfSilent();
        EXPECT_EQ(device.state(), State::Shut);

        SCOPED_TRACE("a cue while the device before is still closing");
        setenv("SDL_DISKAUDIOFILE", third.c_str(), 1);
        cueThenSilence();
        std::this_thread::sleep_for(std::chrono::milliseconds(350));
        device.restIfSilent();
        EXPECT_EQ(device.state(), State::Shut);
        EXPECT_TRUE(audioThreadsBecome(0));

        SCOPED_TRACE("a cue when the device can no longer open");
        setenv("SDL_DISKAUDIOFILE", (base + "-no-such-folder/heard").c_str(), 1);
        device.play(1, clip, 1.0f);
        EXPECT_FALSE(device.canPlay());
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find("runs silent"), std::string::npos) << log[0];
        device.play(1, clip, 1.0f);
        EXPECT_EQ(log.size(), 1u) << "said once";
        EXPECT_TRUE(audioThreadsBecome(0));
    }
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_AUDIODRIVER");

    // Each cue whole, from its first sample (1% of full scale), with silence on either side.
    const std::pair<std::string, std::size_t> files[] = {{first, 2}, {second, 1}, {third, 1}};
    for (const auto& [file, cues] : files) {
        SCOPED_TRACE(file);
        const std::vector<SoundingRun> runs = soundingRuns(samplesIn(file));
        fs::remove(file);
        EXPECT_EQ(runs.size(), cues);
        for (const SoundingRun& run : runs) {
            EXPECT_EQ(run.frames, clip.samples.size());
            EXPECT_NEAR(run.first, 0.01 * 32767, 2);
        }
    }
}

}  // namespace

namespace {

// SDL's dummy driver holds one device at a time, as some drivers do: a cue
// that comes while the shut device is still closing waits for it, and plays.
TEST(SdlAudioRest, ACueDuringTheCloseOnADriverOfOneDeviceStillPlays) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const engine::AudioClip clip = ramp();
    std::vector<std::string> log;
    {
        engine::sdl::SdlAudioDevice device([&](const std::string& l) { log.push_back(l); },
                                           engine::sdl::SdlAudioDevice::Opening::Now, 0.0);
        ASSERT_TRUE(device.canPlay()) << (log.empty() ? "" : log.front());
        for (int cue = 0; cue < 3; ++cue) {
            SCOPED_TRACE("cue " + std::to_string(cue));
            device.restIfSilent();
            ASSERT_EQ(device.state(), State::Shut);
            device.play(1, clip, 1.0f);
            EXPECT_EQ(device.state(), State::Playing);
            EXPECT_TRUE(device.canPlay());
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
            device.restIfSilent();
            EXPECT_EQ(device.state(), State::Paused);
        }
    }
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_TRUE(log.empty()) << log.front();
}

}  // namespace
