/*
 * Keeps the menu's rewarded entries in step with the ad service and decides when a round is
 * followed by an interstitial. Rounds report through a callback into a count shared by the whole
 * process, while a rewarded request parks its callback here until the service reports a result.
 * Both callbacks refer to this component weakly, so a late call finds nothing to act on.
 */
#include "platform/ads.h"

#include <cstddef>

#include "build_settings.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace quartet {
ADS::Pacing& ADS::pacing(engine::Engine& engine) { return engine.global<Pacing>(); }

std::int32_t ADS::adsCounter() const { return pacing(engine()).adsCounter; }

void ADS::onStart() {
    engine::AdService& service = engine().ads();
    if (service.isSupported()) service.initialize(build::kAdGameId, false);
}

void ADS::onFrame() {
    const bool ready = engine().ads().isReady(kRewardedPlacement);
    // The extra size test allows lists shorter than kSlots; entries beyond kSlots are ignored.
    for (std::size_t i = 0; i < kSlots && i < proPlay.size(); ++i)
        if (proPlay[i]) proPlay[i]->setActive(ready);
    for (std::size_t i = 0; i < kSlots && i < proWithoutConection.size(); ++i)
        if (proWithoutConection[i]) proWithoutConection[i]->setActive(!ready);
    // One empty slot holds all the buttons as they are.
    if (pro.size() < kSlots) return;
    for (std::size_t i = 0; i < kSlots; ++i)
        if (!pro[i]) return;
    for (std::size_t i = 0; i < kSlots; ++i) pro[i]->interactable = ready;
}

void ADS::AdsCounter() {
    std::int32_t& counter = pacing(engine()).adsCounter;
    ++counter;
    // Reports 1 and 3 show nothing, 2 and 4 ask for an ad. The count moves on whether or not an ad
    // was ready.
    if (counter % 2 == 0) ShowAd();
}

void ADS::ShowAd() {
    engine::AdService& service = engine().ads();
    // A placement that is not ready loses this chance; the next comes two rounds later.
    if (service.isReady()) service.show();
}

void ADS::ShowRevardedAd(std::function<void()> thePlay) {
    engine::AdService& service = engine().ads();
    if (!service.isReady(kRewardedPlacement)) return;
    // The outcome may arrive after this scene has gone; then it is dropped.
    const engine::ComponentRef<ADS> self(this);
    auto handler = [self](engine::ShowResult results) {
        if (ADS* ads = self.get()) ads->ResultCalllback(results);
    };
    // Stored before the show, so the result handler already finds the callback of this request.
    thePlayButtons = std::move(thePlay);
    service.show(kRewardedPlacement, handler);
}

void ADS::ResultCalllback(engine::ShowResult results) {
    // Any other result starts nothing; the callback stays until the next request replaces it.
    if (results != engine::ShowResult::Finished) return;
    if (thePlayButtons) thePlayButtons();
}

std::function<void()> ADS::roundReport() {
    const engine::ComponentRef<ADS> self(this);
    return [self] {
        if (ADS* ads = self.get()) ads->AdsCounter();
    };
}

}  // namespace quartet
