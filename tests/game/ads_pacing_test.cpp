/*
 * Checks that every second report to ADS shows an interstitial, that a chance missed for want of a
 * ready ad is dropped, and that the count belongs to the engine and so outlives a scene. The
 * harness stands in for the ad service: ready sets what is available and shown records what was
 * displayed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/headless/harness.h"
#include "engine/scene.h"
#include "platform/ads.h"

namespace quartet {
namespace {

// Builds a new scene in the same engine at each call, which lets a test imitate a scene change.
ADS& sceneWithAds(engine::headless::Harness& h) {
    h.build([](engine::Scene& s) { s.create("ADS").add<ADS>(); });
    return *h.object("ADS").get<ADS>();
}

TEST(GameAdsPacing, AnInterstitialOnEverySecondReport) {
    engine::headless::Harness h;
    h.ads.ready[""] = true;
    ADS& ads = sceneWithAds(h);
    // Reports halved and rounded down: after five reports, two were shown.
    const std::vector<std::size_t> shownAfter = {0, 1, 1, 2, 2, 3};
    for (std::size_t call = 0; call < shownAfter.size(); ++call) {
        ads.AdsCounter();
        EXPECT_EQ(ads.adsCounter(), static_cast<int>(call + 1));
        EXPECT_EQ(h.ads.shown.size(), shownAfter[call]) << "after report " << call + 1;
    }
    for (const std::string& placement : h.ads.shown) EXPECT_EQ(placement, "");
}

TEST(GameAdsPacing, ANotReadyPlacementDropsTheChanceUntilTwoReportsLater) {
    engine::headless::Harness h;
    ADS& ads = sceneWithAds(h);
    ads.AdsCounter();
    ads.AdsCounter();  // not ready: nothing shown, the count goes on
    EXPECT_TRUE(h.ads.shown.empty());
    h.ads.ready[""] = true;
    ads.AdsCounter();
    EXPECT_TRUE(h.ads.shown.empty());
    ads.AdsCounter();
    EXPECT_EQ(h.ads.shown.size(), 1u);
}

TEST(GameAdsPacing, TheCountCarriesAcrossSceneLoads) {
    engine::headless::Harness h;
    h.ads.ready[""] = true;
    sceneWithAds(h).AdsCounter();
    // The new ADS object finds the count at 1, so its first report is the second one overall.
    ADS& next = sceneWithAds(h);
    EXPECT_EQ(next.adsCounter(), 1);
    next.AdsCounter();
    EXPECT_EQ(h.ads.shown.size(), 1u);
    // A fresh engine starts from zero.
    engine::headless::Harness fresh;
    EXPECT_EQ(ADS::pacing(fresh.engine).adsCounter, 0);
}

}  // namespace
}  // namespace quartet
