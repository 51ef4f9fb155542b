/*
 * Steps a local ad service by hand through loading, showing, closing, skipping and handing back
 * results. Loading begins with initialize; advance moves the loading and a rewarded card's
 * countdown, and also delivers the result of a show that has ended. ServiceRig collects those
 * results without an engine. The last test lets an engine drive the service instead, to see that
 * the game stands still under a card and that the pointer reaches the card's control.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/headless/harness.h"
#include "engine/local_ad_service.h"
#include "platform/ad_card_words.h"

namespace quartet::test {
namespace {

using engine::LocalAdService;
using engine::LocalAdSettings;
using engine::ShowResult;

const std::string kRewarded = "rewardedVideo";

// Short times that the tests straddle: an ad is ready 2 s after initialisation, a rewarded card
// counts down 3 s, and a shown ad is ready again after 1 s.
LocalAdSettings quick(LocalAdSettings::Mode mode = LocalAdSettings::Mode::Normal) {
    LocalAdSettings s;
    s.mode = mode;
    s.firstLoad = 2.0f;
    s.reload = 1.0f;
    s.rewardedLength = 3.0f;
    return s;
}

struct ServiceRig {
    // Declared before the service, which goes on reading it after construction (isReady follows
    // `reach`), so it is built first and destroyed last.
    engine::headless::RecordingPlatform platform;
    LocalAdService ads;
    std::vector<ShowResult> results;

    explicit ServiceRig(LocalAdSettings s = quick()) : ads(platform, s) {}
    // Advances in whole steps, rounding up: 0.25 s becomes three steps of 0.1. The small margin
    // keeps the rounding error of the repeated sum from adding a step when `seconds` is already a
    // multiple of `step`.
    void run(float seconds, float step = 0.1f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += step) ads.advance(step);
    }
    void showRewarded() {
        // The callback holds `this`, and it runs in a later advance, so the rig must stay alive
        // and in place while a result is pending.
        ads.show(kRewarded, [this](ShowResult r) { results.push_back(r); });
    }
};

TEST(PlatformLocalAds, ReadyAfterTheFirstLoadAndOnlyWhileReachable) {
    ServiceRig rig;
    rig.run(5.0f);
    EXPECT_FALSE(rig.ads.isReady(kRewarded));  // nothing loads before initialisation
    rig.ads.initialize("4123456", false);
    rig.run(1.9f);
    EXPECT_FALSE(rig.ads.isReady());
    rig.run(0.2f);
    EXPECT_TRUE(rig.ads.isReady());
    EXPECT_TRUE(rig.ads.isReady(kRewarded));
    // Losing the connection hides the loaded ad without discarding it: it is ready again below
    // with no advance in between.
    rig.platform.reach = engine::Reachability::NotReachable;
    EXPECT_FALSE(rig.ads.isReady(kRewarded));
    rig.platform.reach = engine::Reachability::ViaCarrierDataNetwork;
    EXPECT_TRUE(rig.ads.isReady(kRewarded));
    // A later initialisation keeps what is loaded.
    rig.ads.initialize("4123456", false);
    EXPECT_TRUE(rig.ads.isReady(kRewarded));
    EXPECT_EQ(rig.ads.initializations(), 2);
    EXPECT_EQ(rig.ads.gameId(), "4123456");
}

TEST(PlatformLocalAds, ARepeatedInitialisationDoesNotRestartTheLoading) {
    ServiceRig rig;
    rig.ads.initialize("4123456", false);
    rig.run(1.5f);
    rig.ads.initialize("4123456", false);
    // 1.5 + 0.6 = 2.1 s since the first call, past the 2 s load. Had the second call restarted the
    // loading, only 0.6 s would count and the ad would not be ready.
    rig.run(0.6f);
    EXPECT_TRUE(rig.ads.isReady());
}

TEST(PlatformLocalAds, TheInterstitialIsACardThePlayerCloses) {
    ServiceRig rig;
    rig.ads.initialize("4123456", false);
    rig.run(2.1f);
    rig.ads.show();
    ASSERT_TRUE(rig.ads.isShowing());
    EXPECT_FALSE(rig.ads.showingRewarded());
    rig.run(30.0f);
    EXPECT_TRUE(rig.ads.isShowing());  // it waits for the player
    rig.ads.skip();                    // an interstitial has no skip
    EXPECT_TRUE(rig.ads.isShowing());
    rig.ads.close();
    EXPECT_FALSE(rig.ads.isShowing());
    // Shown once, it loads again before it is ready anew.
    EXPECT_FALSE(rig.ads.isReady());
    // The two kinds load separately, so showing the interstitial leaves the rewarded ad ready.
    EXPECT_TRUE(rig.ads.isReady(kRewarded));
    rig.run(1.1f);
    EXPECT_TRUE(rig.ads.isReady());
}

TEST(PlatformLocalAds, RewardedCardsFinishAtTheEndOfTheCountdownOrSkip) {
    ServiceRig rig;
    rig.ads.initialize("4123456", false);
    rig.run(2.1f);
    rig.showRewarded();
    ASSERT_TRUE(rig.ads.showingRewarded());
    EXPECT_FLOAT_EQ(rig.ads.countdown(), 3.0f);
    // 2.9 s and then 0.2 s straddle the 3 s countdown, so the card must close by itself between
    // the two checks.
    rig.run(2.9f);
    EXPECT_TRUE(rig.ads.isShowing());
    EXPECT_TRUE(rig.results.empty());
    rig.run(0.2f);
    EXPECT_FALSE(rig.ads.isShowing());
    // Handed over at the start of the next frame, never inside the show.
    EXPECT_TRUE(rig.results.empty());
    // A step of zero length delivers the waiting result without moving any loading or countdown.
    rig.ads.advance(0.0f);
    EXPECT_EQ(rig.results, std::vector<ShowResult>{ShowResult::Finished});

    // The rewarded ad has to load again for 1 s before its second show. The skip then comes 1 s
    // into the 3 s countdown, so the result is Skipped and not Finished.
    rig.run(1.1f);
    rig.showRewarded();
    rig.run(1.0f);
    rig.ads.skip();
    rig.ads.advance(0.0f);
    EXPECT_EQ(rig.results, (std::vector<ShowResult>{ShowResult::Finished, ShowResult::Skipped}));
}

// Skip is a finger's size on a phone (44 CSS pixels at three device pixels
// each) held upright or on its side, and sits between the screen's bottom
// and the countdown at every shape of screen.
TEST(PlatformLocalAds, TheSkipControlIsAFingerTallOnAPhoneEitherWayUp) {
    ServiceRig rig;
    rig.ads.initialize("4123456", false);
    rig.run(2.1f);
    rig.showRewarded();
    ASSERT_TRUE(rig.ads.showingRewarded());
    constexpr float kFinger = 44.0f * 3.0f;
    const engine::ScreenSize phones[] = {{1170, 2532}, {2532, 1170}, {960, 1704}, {1704, 960}};
    for (const engine::ScreenSize screen : phones) {
        const std::string at = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        const engine::Rect skip = rig.ads.controlRect(screen);
        EXPECT_GE(skip.height, kFinger) << at;
        EXPECT_GE(skip.width, kFinger) << at;
        // The same height both ways up rules out a control sized by the screen's width or height
        // alone.
        const engine::Rect turned = rig.ads.controlRect({screen.height, screen.width});
        EXPECT_FLOAT_EQ(skip.height, turned.height) << at << " turned on its side";
    }
    const engine::ScreenSize screens[] = {{1170, 2532}, {2532, 1170}, {540, 960}, {2560, 1080}, {3440, 1000}};
    for (const engine::ScreenSize screen : screens) {
        const std::string at = std::to_string(screen.width) + "x" + std::to_string(screen.height);
        engine::DrawList frame;
        frame.screen = screen;
        rig.ads.appendOverlay(frame);
        const engine::Rect skip = rig.ads.controlRect(screen);
        bool countdownSeen = false;
        for (const auto& item : frame.items) {
            if (item.objectName != "AdCardCountdown") continue;
            countdownSeen = true;
            // Rows count upwards from the bottom here: the control's top edge may touch the
            // countdown's lower edge but not pass it.
            EXPECT_LE(skip.y + skip.height, item.rect.y) << at << ": Skip reaches into the countdown";
        }
        // Without this check, a card drawn with no countdown would pass the loop unnoticed.
        EXPECT_TRUE(countdownSeen) << at;
        EXPECT_GE(skip.y, 0.0f) << at;
        EXPECT_LE(skip.x + skip.width, static_cast<float>(screen.width)) << at;
    }
}

TEST(PlatformLocalAds, NeverReadyAndFailingModes) {
    ServiceRig never(quick(LocalAdSettings::Mode::NeverReady));
    never.ads.initialize("4123456", false);
    never.run(10.0f);
    EXPECT_FALSE(never.ads.isReady());
    EXPECT_FALSE(never.ads.isReady(kRewarded));
    // Showing an ad that is not ready opens no card but still answers with Failed, so a caller
    // waiting for the result is not left hanging.
    never.showRewarded();
    EXPECT_FALSE(never.ads.isShowing());
    never.ads.advance(0.0f);
    EXPECT_EQ(never.results, std::vector<ShowResult>{ShowResult::Failed});

    ServiceRig fails(quick(LocalAdSettings::Mode::Fails));
    fails.ads.initialize("4123456", false);
    fails.run(2.1f);
    // In this mode the ad loads and reports itself ready; the failure comes only with the show.
    // Two shows follow but one result, as the interstitial is shown without a callback.
    EXPECT_TRUE(fails.ads.isReady(kRewarded));
    fails.showRewarded();
    fails.ads.show();
    EXPECT_FALSE(fails.ads.isShowing());
    fails.ads.advance(0.0f);
    EXPECT_EQ(fails.results, std::vector<ShowResult>{ShowResult::Failed});
}

// Counts the game's frames, to see the game stand still under a card.
class FrameCounter : public engine::Behaviour {
public:
    int frames = 0;
    void onFrame() override { ++frames; }
};

TEST(PlatformLocalAds, InTheEngineTheGameStandsStillUnderTheCardAndThePointerSkipsIt) {
    engine::headless::Harness h;
    LocalAdService ads(h.platform, quartet::withCardWords(quick()));
    // An engine of the test's own, on the harness's parts, so that this ad service can be passed
    // in. It gets plain pointers, so the harness and the service are declared before it and
    // outlive it.
    engine::Engine e(engine::Services{&h.store, &h.audio, &h.platform, &ads, &h.renderer});
    FrameCounter* counter = nullptr;
    e.registerScene(0, "menu", [&](engine::Scene& s) { counter = &s.create("Counter").add<FrameCounter>(); });
    e.loadSceneNow(0);
    ads.initialize("4123456", false);
    // 25 frames of 0.1 s pass the 2 s load. Nothing here calls advance, so the ad becomes ready
    // only if the engine's frame moves the service.
    for (int i = 0; i < 25; ++i) e.frame(0.1f);
    ASSERT_TRUE(ads.isReady(kRewarded));
    std::optional<ShowResult> result;
    int framesAtResult = -1;
    ads.show(kRewarded, [&](ShowResult r) {
        result = r;
        framesAtResult = counter->frames;
    });
    const int before = counter->frames;
    const double sceneTime = e.scene()->time();
    // One second of the 3 s countdown: the card is still up when the counter, the scene time and
    // the drawn items are checked.
    for (int i = 0; i < 10; ++i) e.frame(0.1f);
    EXPECT_EQ(counter->frames, before);
    EXPECT_EQ(e.scene()->time(), sceneTime);
    // The card is drawn over the game, with its own title and control.
    bool title = false, control = false;
    for (const auto& item : h.renderer.last.items) {
        if (item.objectName == "AdCardTitle") title = item.runs.at(0).text == "Quartet";
        if (item.objectName == "AdCardControlText") control = item.runs.at(0).text == "Skip";
    }
    EXPECT_TRUE(title);
    EXPECT_TRUE(control);
    // A release outside the control does nothing; on it, it skips.
    e.pointerUp({1.0f, 1.0f});
    e.frame(0.1f);
    EXPECT_TRUE(ads.isShowing());
    const engine::Rect r = ads.controlRect(e.screen());
    e.pointerDown({r.x + r.width / 2, r.y + r.height / 2});
    e.pointerUp({r.x + r.width / 2, r.y + r.height / 2});
    // This frame takes the release and closes the card, but neither delivers the result nor steps
    // the game; both happen in the next one.
    e.frame(0.1f);
    EXPECT_FALSE(ads.isShowing());
    EXPECT_FALSE(result.has_value());
    e.frame(0.1f);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, ShowResult::Skipped);
    // Delivered on the main thread before that frame's game steps.
    EXPECT_EQ(framesAtResult, before);
    EXPECT_EQ(counter->frames, before + 1);
}

}  // namespace
}  // namespace quartet::test
