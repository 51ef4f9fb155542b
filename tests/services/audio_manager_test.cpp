#include "services/audio_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/headless/harness.h"
#include "engine/scene.h"

namespace quartet::test {
namespace {

// An AudioManager as the scenes wire it: three sources of its own and five
// clips, each named after its field so a recorded play says which clip went.
struct AudioRig {
    engine::headless::Harness h;
    AudioManager* audio = nullptr;

    AudioRig() {
        h.build([&](engine::Scene& s) {
            engine::GameObject& object = s.create("AudioManager");
            AudioManager& a = object.add<AudioManager>();
            a.PanelsSource = &s.create("PanelsSource", &object).add<engine::AudioSource>();
            a.TimeSource = &s.create("TimeSource", &object).add<engine::AudioSource>();
            a.SoundSource = &s.create("SoundSource", &object).add<engine::AudioSource>();
            a.Click = clip("Click");
            a.Pause = clip("Pause");
            a.Time = clip("Time");
            a.Panels = clip("Panels");
            a.SelectTime = clip("SelectTime");
            audio = &a;
        });
    }
    static std::shared_ptr<const engine::AudioClip> clip(const std::string& name) {
        auto made = std::make_shared<engine::AudioClip>();
        made->name = name;
        made->samples.assign(441, 0.0f);
        return made;
    }
    int sourceId(const std::string& name) const { return h.object(name).get<engine::AudioSource>()->id(); }
};

TEST(AudioManagerCues, EachCuePutsItsClipOnItsSource) {
    struct Case {
        const char* operation;
        void (AudioManager::*play)();
        const char* source;
        const char* clip;
    };
    const Case cases[] = {
        {"PlayClick", &AudioManager::PlayClick, "SoundSource", "Click"},
        {"PlayPauseClick", &AudioManager::PlayPauseClick, "SoundSource", "Pause"},
        {"PlayTimeSound", &AudioManager::PlayTimeSound, "TimeSource", "Time"},
        {"PlayPanelsSound", &AudioManager::PlayPanelsSound, "PanelsSource", "Panels"},
        {"PlaySelectTimeButton", &AudioManager::PlaySelectTimeButton, "SoundSource", "SelectTime"},
    };
    for (const Case& c : cases) {
        AudioRig rig;
        (rig.audio->*c.play)();
        ASSERT_EQ(rig.h.audio.plays.size(), 1u) << c.operation;
        EXPECT_EQ(rig.h.audio.plays[0].clip, c.clip) << c.operation;
        EXPECT_EQ(rig.h.audio.plays[0].source, rig.sourceId(c.source)) << c.operation;
        // The clip stays set on the source, as its current clip.
        EXPECT_EQ(rig.h.object(c.source).get<engine::AudioSource>()->clip->name, c.clip) << c.operation;
    }
}

TEST(AudioManagerCues, CuesOnOneSourceRestartEachOtherAndOtherSourcesSoundAlong) {
    AudioRig rig;
    rig.audio->PlayPanelsSound();
    rig.audio->PlayTimeSound();
    rig.audio->PlayClick();
    rig.audio->PlayClick();
    const auto& plays = rig.h.audio.plays;
    ASSERT_EQ(plays.size(), 4u);
    // Three different channels for the cell cue, the beep and the clicks...
    EXPECT_NE(plays[0].source, plays[1].source);
    EXPECT_NE(plays[0].source, plays[2].source);
    EXPECT_NE(plays[1].source, plays[2].source);
    // ...and the second click starts again on the first one's channel.
    EXPECT_EQ(plays[2].source, plays[3].source);
    EXPECT_EQ(plays[3].clip, "Click");
}

TEST(AudioManagerCues, MutedEveryCueStillRunsAndUnmutingReplaysNothing) {
    AudioRig rig;
    rig.h.engine.audio().setGlobalVolume(0.0f);
    rig.audio->PlayClick();
    rig.audio->PlayPauseClick();
    rig.audio->PlayTimeSound();
    rig.audio->PlayPanelsSound();
    rig.audio->PlaySelectTimeButton();
    ASSERT_EQ(rig.h.audio.plays.size(), 5u);
    for (const auto& play : rig.h.audio.plays) EXPECT_EQ(play.globalVolume, 0.0f) << play.clip;
    rig.h.engine.audio().setGlobalVolume(1.0f);
    rig.h.frames(3);
    EXPECT_EQ(rig.h.audio.plays.size(), 5u);
}

// A clip made on demand, counting how often it is made.
int chimesMade = 0;
std::shared_ptr<const engine::AudioClip> makeChime() {
    ++chimesMade;
    return AudioRig::clip("Chime");
}

TEST(AudioManagerCues, AClipIsMadeOnItsFirstCueWhichStillSoundsAndOnlyOnce) {
    AudioRig rig;
    chimesMade = 0;
    rig.audio->Group = CueClip(makeChime);
    rig.audio->GroupSource = &rig.h.scene().create("GroupSource").add<engine::AudioSource>();
    EXPECT_FALSE(rig.audio->Group.made());
    EXPECT_EQ(chimesMade, 0);
    rig.audio->PlayGroupSound();
    rig.audio->PlayGroupSound();
    ASSERT_EQ(rig.h.audio.plays.size(), 2u);
    EXPECT_EQ(rig.h.audio.plays[0].clip, "Chime");
    EXPECT_EQ(rig.h.audio.plays[1].clip, "Chime");
    EXPECT_EQ(chimesMade, 1);
    EXPECT_TRUE(rig.audio->Group.made());
    // Neither a clip nor a maker: the cue is silent, not a failure.
    rig.audio->Pause = CueClip();
    rig.audio->PlayPauseClick();
    EXPECT_EQ(rig.h.audio.plays.size(), 2u);
}

}  // namespace
}  // namespace quartet::test
