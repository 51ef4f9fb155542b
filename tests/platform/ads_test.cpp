#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "build_settings.h"
#include "engine/headless/harness.h"
#include "engine/ui.h"
#include "menu/the_play_buttons.h"
#include "platform/ads.h"
#include "services/audio_manager.h"
#include "services/stored_keys.h"

namespace quartet::test {
namespace {

constexpr int kGameScene = 2;
const std::string kRewarded = "rewardedVideo";

// Starts at -1 so that a reader whose onCreate never ran cannot pass for one that read a stored
// time.
class TimeReader : public engine::Behaviour {
public:
    int time = -1;
    void onCreate() override { time = engine().store().getInt(keys::kTime); }
};

// A menu-like scene: ADS with its three lists and one play panel.
struct AdsRig {
    engine::headless::Harness h;
    ADS* ads = nullptr;
    ThePlayButtons* panel = nullptr;
    std::array<engine::Button*, 4> pro{};
    std::array<engine::GameObject*, 4> proPlay{};
    std::array<engine::GameObject*, 4> offline{};

    // Passing false leaves the scene unbuilt, so a test can change the ad service before any ADS
    // component exists.
    explicit AdsRig(bool build = true) {
        h.engine.registerScene(kGameScene, "game", [](engine::Scene& s) { s.create("Reader").add<TimeReader>(); });
        if (build) this->build();
    }
    // May be called again to replace the scene. The pointers are then rebound to the new objects,
    // and copies taken earlier are stale.
    void build() {
        h.build([&](engine::Scene& s) {
            auto& audio = s.create("Audio").add<AudioManager>();
            auto& p = s.create("Panel").add<ThePlayButtons>();
            p.audioManager = &audio;
            p.Time = &s.create("Caption").add<engine::TextLabel>("Play");
            p.Play = &s.create("Play").add<engine::Button>();
            p.scene = kGameScene;
            panel = &p;
            auto& a = s.create("ADS").add<ADS>();
            // Index i ties together one entry's button, its playable object and its offline
            // object.
            for (int i = 0; i < 4; ++i) {
                pro[i] = &s.create("Pro" + std::to_string(i)).add<engine::Button>();
                proPlay[i] = &s.create("ProPlay" + std::to_string(i));
                offline[i] = &s.create("ProOffline" + std::to_string(i));
                a.pro[i] = pro[i];
                a.proPlay[i] = proPlay[i];
                a.proWithoutConection[i] = offline[i];
            }
            ads = &a;
        });
    }
    void setRewardedReady(bool ready) { h.ads.ready[kRewarded] = ready; }
    int readerTime() const { return h.object("Reader").get<TimeReader>()->time; }
};

TEST(PlatformAds, InitialisesBeforeTheFirstFrameOfEverySceneWhenSupported) {
    AdsRig rig;
    // Building the scene is not enough to initialise the service; that happens within the first
    // frame.
    EXPECT_TRUE(rig.h.ads.initializations.empty());
    rig.h.frame();
    ASSERT_EQ(rig.h.ads.initializations.size(), 1u);
    EXPECT_EQ(rig.h.ads.initializations[0].first, build::kAdGameId);
    EXPECT_EQ(rig.h.ads.initializations[0].first.size(), 7u);
    EXPECT_FALSE(rig.h.ads.initializations[0].second);  // never test mode
    // A new scene brings a new ADS component, which initialises the service again, so the count
    // goes to 2.
    rig.build();
    rig.h.frame();
    EXPECT_EQ(rig.h.ads.initializations.size(), 2u);

    AdsRig unsupported(false);
    unsupported.h.ads.supported = false;
    unsupported.build();
    unsupported.setRewardedReady(true);
    unsupported.h.frame();
    EXPECT_TRUE(unsupported.h.ads.initializations.empty());
    // The frame step still runs and the operations still work.
    EXPECT_TRUE(unsupported.pro[0]->interactable);
}

TEST(PlatformAds, TheThirtySecondEntriesFollowReadinessEveryFrame) {
    AdsRig rig;
    rig.setRewardedReady(false);
    rig.h.frame();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(rig.proPlay[i]->activeSelf()) << i;
        EXPECT_TRUE(rig.offline[i]->activeSelf()) << i;
        EXPECT_FALSE(rig.pro[i]->interactable) << i;
    }
    // Both states are checked on the same scene, so the objects must switch back and not only be
    // set once.
    rig.setRewardedReady(true);
    rig.h.frame();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(rig.proPlay[i]->activeSelf()) << i;
        EXPECT_FALSE(rig.offline[i]->activeSelf()) << i;
        EXPECT_TRUE(rig.pro[i]->interactable) << i;
    }
    // Any other change to a button lasts until the next frame.
    rig.pro[2]->interactable = false;
    rig.h.frame();
    EXPECT_TRUE(rig.pro[2]->interactable);
}

TEST(PlatformAds, OneEmptyProSlotHoldsAllFourButtonsButNotTheObjects) {
    AdsRig rig;
    // Each list loses a different slot, so the effect of each gap shows separately. A gap in `pro`
    // stops the update of every button, while a gap in either object list skips only that object.
    rig.ads->pro[1] = nullptr;
    rig.ads->proPlay[3] = nullptr;
    rig.ads->proWithoutConection[0] = nullptr;
    // Both buttons start opposite to what an update would write: 0 is off while a video is ready,
    // and 2 is on when readiness goes away. Any write to them would show.
    rig.pro[0]->interactable = false;
    rig.pro[2]->interactable = true;
    rig.setRewardedReady(true);
    rig.h.frame();
    EXPECT_FALSE(rig.pro[0]->interactable);
    EXPECT_TRUE(rig.pro[2]->interactable);
    rig.setRewardedReady(false);
    rig.h.frame();
    EXPECT_TRUE(rig.pro[2]->interactable);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(rig.proPlay[i]->activeSelf()) << i;
    EXPECT_TRUE(rig.proPlay[3]->activeSelf());  // empty slot: its object is not touched
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(rig.offline[i]->activeSelf()) << i;
    // A slot whose button went with its object counts as empty too.
    AdsRig gone;
    gone.pro[3]->gameObject().scene().destroy(gone.pro[3]->gameObject());
    gone.pro[0]->interactable = false;
    gone.setRewardedReady(true);
    gone.h.frames(2);
    EXPECT_FALSE(gone.pro[0]->interactable);
}

TEST(PlatformAds, RewardedOutcomes) {
    struct Case {
        engine::ShowResult result;
        bool starts;
    };
    for (const Case c : {Case{engine::ShowResult::Finished, true}, Case{engine::ShowResult::Skipped, false},
                         Case{engine::ShowResult::Failed, false}}) {
        // A fresh rig for each outcome, because a finished video replaces the menu scene and
        // writes the time.
        AdsRig rig;
        rig.setRewardedReady(true);
        rig.h.frame();
        // The panel's round is handed over as the action to run at the video's end; nothing starts
        // until finish() reports the result.
        rig.ads->ShowRevardedAd(rig.panel->thirtySecondRound());
        ASSERT_EQ(rig.h.ads.shown, std::vector<std::string>{kRewarded});
        ASSERT_TRUE(rig.h.ads.finish(c.result));
        rig.h.frame();
        if (c.starts) {
            ASSERT_EQ(rig.h.scene().buildIndex(), kGameScene);
            EXPECT_EQ(rig.readerTime(), 31);
        } else {
            EXPECT_NE(rig.h.scene().buildIndex(), kGameScene);
            EXPECT_FALSE(rig.h.store.contains(keys::kTime));
        }
    }
}

TEST(PlatformAds, ARewardedRequestWhileNotReadyDoesNothing) {
    AdsRig rig;
    constexpr int kOtherScene = kGameScene + 1;
    rig.h.engine.registerScene(kOtherScene, "other", [](engine::Scene&) {});
    rig.setRewardedReady(true);
    rig.h.frame();
    rig.ads->ShowRevardedAd(rig.panel->thirtySecondRound());

    // A second panel asks while the first video plays and none is ready.
    ThePlayButtons* second = nullptr;
    rig.h.scene().create("Panel2");
    second = &rig.h.object("Panel2").add<ThePlayButtons>();
    // The second panel leads to a different scene, so the scene loaded at the end tells whose
    // round was kept.
    second->scene = kOtherScene;
    rig.setRewardedReady(false);
    // A refused request must leave the waiting round alone. If it overwrote it, the first video's
    // end would load kOtherScene.
    rig.ads->ShowRevardedAd(second->thirtySecondRound());
    EXPECT_EQ(rig.h.ads.shown.size(), 1u);
    // The first video's end still starts the first panel's round.
    ASSERT_TRUE(rig.h.ads.finish(engine::ShowResult::Finished));
    rig.h.frame();
    EXPECT_EQ(rig.h.scene().buildIndex(), kGameScene);
    // The video has already ended, so there is nothing left to finish and its round cannot run
    // twice.
    EXPECT_FALSE(rig.h.ads.finish(engine::ShowResult::Finished));
}

TEST(PlatformAds, AFinishedVideoWhosePanelIsGoneStartsNothing) {
    AdsRig rig;
    rig.setRewardedReady(true);
    rig.h.frame();
    rig.ads->ShowRevardedAd(rig.panel->thirtySecondRound());
    // The round was handed over before its panel is destroyed, so the video's end finds it with no
    // panel to act on and must neither write a time nor load a scene.
    rig.h.scene().destroy(rig.panel->gameObject());
    rig.h.frame();
    ASSERT_TRUE(rig.h.ads.finish(engine::ShowResult::Finished));
    rig.h.frame();
    EXPECT_NE(rig.h.scene().buildIndex(), kGameScene);
    EXPECT_FALSE(rig.h.store.contains(keys::kTime));

    // Nor does one that arrives after its whole scene has gone.
    AdsRig late;
    late.setRewardedReady(true);
    late.h.frame();
    late.ads->ShowRevardedAd(late.panel->thirtySecondRound());
    // Replaces the panel and the ADS component together while the video is still open in the
    // harness, which outlives the scene. The new panel must not inherit the old round.
    late.build();
    late.h.frame();
    ASSERT_TRUE(late.h.ads.finish(engine::ShowResult::Finished));
    late.h.frame();
    EXPECT_NE(late.h.scene().buildIndex(), kGameScene);
}

TEST(PlatformAds, PacingShowsEverySecondRoundAcrossSceneLoads) {
    AdsRig rig;
    rig.h.ads.ready[""] = true;
    std::vector<std::size_t> shownAfter;
    for (int round = 1; round <= 6; ++round) {
        // Each round in a freshly loaded scene; the count is process-wide.
        rig.build();
        rig.h.frame();
        rig.h.ads.ready[""] = round != 2;  // not ready at the second report
        rig.ads->AdsCounter();
        shownAfter.push_back(rig.h.ads.shown.size());
    }
    // Only even rounds can show an ad. Round 2 falls due but is not ready, and round 3 does not
    // make up for it; rounds 4 and 6 each add one, giving 1 and then 2.
    EXPECT_EQ(shownAfter, (std::vector<std::size_t>{0, 0, 0, 1, 1, 2}));
    // The round without a ready ad is counted too, and the total is read from a component that saw
    // only the last report.
    EXPECT_EQ(rig.ads->adsCounter(), 6);
    for (const std::string& placement : rig.h.ads.shown) EXPECT_EQ(placement, "");
}

}  // namespace
}  // namespace quartet::test
