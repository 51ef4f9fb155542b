#include "services/sound_clips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using ClipMaker = std::shared_ptr<const engine::AudioClip> (*)();

const std::vector<ClipMaker> kClips = {quartet::sounds::click,        quartet::sounds::pauseClick,
                                       quartet::sounds::countdownBeep, quartet::sounds::cellCue,
                                       quartet::sounds::rouletteTick,  quartet::sounds::groupChime};

TEST(SoundClips, EachIsShortAudibleAndWithinRange) {
    for (ClipMaker make : kClips) {
        const auto clip = make();
        ASSERT_TRUE(clip);
        SCOPED_TRACE(clip->name);
        EXPECT_FALSE(clip->name.empty());
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_GE(clip->duration(), 0.05f);
        // The group's chime rings out a little; every other cue is a blip.
        EXPECT_LE(clip->duration(), clip->name == "group_chime" ? 0.5f : 0.25f);
        float loudest = 0.0f;
        for (float s : clip->samples) {
            ASSERT_TRUE(std::isfinite(s));
            loudest = std::max(loudest, std::abs(s));
        }
        EXPECT_LE(loudest, 0.71f) << "no headroom left for cues sounding together";
        EXPECT_GT(quartet::sounds::loudnessDb(*clip), -20.0f) << "too quiet to hear";
    }
}

// A jump from or to silence is heard as a click, so the ends must be quiet
// and ramp smoothly.
TEST(SoundClips, StartAndEndOnSilenceWithoutAStep) {
    for (ClipMaker make : kClips) {
        const auto clip = make();
        SCOPED_TRACE(clip->name);
        const auto& s = clip->samples;
        ASSERT_GT(s.size(), 100u);
        EXPECT_NEAR(s.front(), 0.0f, 1e-4f);
        EXPECT_NEAR(s.back(), 0.0f, 1e-4f);
        // Over the first and last millisecond no sample-to-sample step is large.
        const std::size_t edge = 44;
        for (std::size_t i = 1; i < edge; ++i) {
            EXPECT_LT(std::abs(s[i] - s[i - 1]), 0.05f) << "at start sample " << i;
            const std::size_t j = s.size() - i;
            EXPECT_LT(std::abs(s[j] - s[j - 1]), 0.05f) << "at end sample " << j;
        }
    }
}

// However short or bright, every clip is made equally loud, so none stands
// out from the others before the mix sets their levels.
TEST(SoundClips, AreEquallyLoud) {
    float quietest = 0.0f, loudest = -200.0f;
    for (ClipMaker make : kClips) {
        const float level = quartet::sounds::loudnessDb(*make());
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
    }
    EXPECT_LT(loudest - quietest, 1.0f) << "from " << quietest << " to " << loudest << " dB";
}

// The measure: a full-scale sine reads 3 dB below full scale, half of it 6 dB
// lower, and a loud blip in a long silence as loud as the blip alone.
TEST(SoundClips, LoudnessIsTheRmsOfTheLoudestThirtyMilliseconds) {
    auto sine = [](float amplitude, int count, int silenceBefore) {
        engine::AudioClip clip;
        clip.sampleRate = 44100;
        clip.samples.assign(static_cast<std::size_t>(silenceBefore), 0.0f);
        for (int i = 0; i < count; ++i)
            clip.samples.push_back(amplitude * static_cast<float>(std::sin(6.283185307179586 * 1000.0 * i / 44100.0)));
        return clip;
    };
    EXPECT_NEAR(quartet::sounds::loudnessDb(sine(1.0f, 4410, 0)), -3.01f, 0.05f);
    EXPECT_NEAR(quartet::sounds::loudnessDb(sine(0.5f, 4410, 0)), -9.03f, 0.05f);
    EXPECT_NEAR(quartet::sounds::loudnessDb(sine(0.5f, 1323, 44100)), -9.03f, 0.05f);
    EXPECT_LT(quartet::sounds::loudnessDb(engine::AudioClip{}), -100.0f);
}

TEST(SoundClips, AreDifferentSoundsSharedOnRepeat) {
    std::set<std::string> names;
    std::set<std::vector<float>> waves;
    for (ClipMaker make : kClips) {
        const auto clip = make();
        names.insert(clip->name);
        waves.insert(clip->samples);
        EXPECT_EQ(make().get(), clip.get()) << clip->name << " is built once";
    }
    EXPECT_EQ(names.size(), kClips.size());
    EXPECT_EQ(waves.size(), kClips.size());
}

}  // namespace
