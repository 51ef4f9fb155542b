#include "services/sound_clips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using ClipMaker = std::shared_ptr<const engine::AudioClip> (*)();

const std::vector<ClipMaker> kClips = {quartet::sounds::click, quartet::sounds::pauseClick,
                                       quartet::sounds::countdownBeep, quartet::sounds::cellCue,
                                       quartet::sounds::rouletteTick};

TEST(SoundClips, EachIsShortAudibleAndWithinRange) {
    for (ClipMaker make : kClips) {
        const auto clip = make();
        ASSERT_TRUE(clip);
        SCOPED_TRACE(clip->name);
        EXPECT_FALSE(clip->name.empty());
        EXPECT_EQ(clip->sampleRate, 44100);
        EXPECT_GE(clip->duration(), 0.05f);
        EXPECT_LE(clip->duration(), 0.25f);
        float loudest = 0.0f;
        for (float s : clip->samples) {
            ASSERT_TRUE(std::isfinite(s));
            loudest = std::max(loudest, std::abs(s));
        }
        EXPECT_LE(loudest, 1.0f);
        EXPECT_GT(loudest, 0.3f) << "too quiet to hear";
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

TEST(SoundClips, AreFiveDifferentSoundsSharedOnRepeat) {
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
