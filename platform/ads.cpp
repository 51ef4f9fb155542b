#include "platform/ads.h"

#include "engine/engine.h"

namespace quartet {

ADS::Pacing& ADS::pacing(engine::Engine& engine) { return engine.global<Pacing>(); }

std::int32_t ADS::adsCounter() const { return pacing(engine()).adsCounter; }

void ADS::AdsCounter() {
    std::int32_t& counter = pacing(engine()).adsCounter;
    ++counter;
    if (counter % 2 == 0) ShowAd();
}

void ADS::ShowAd() {
    engine::AdService& service = engine().ads();
    // A placement that is not ready loses this chance; the next comes two rounds later.
    if (service.isReady()) service.show();
}

}  // namespace quartet
