#pragma once

#include <cstdint>

#include "engine/behaviour.h"

namespace engine {
class Engine;
}

namespace quartet {

// The game's one contact with the advertising service.
class ADS : public engine::Behaviour {
public:
    // The process-wide pacing count: rounds reported since the application
    // started, across scene loads; never stored, never reset.
    struct Pacing {
        std::int32_t adsCounter = 0;
    };
    static Pacing& pacing(engine::Engine& engine);
    std::int32_t adsCounter() const;

    // One finished round (won or lost); every second report shows an interstitial.
    void AdsCounter();
    // Shows the default placement if it is ready; nothing is awaited.
    void ShowAd();
};

}  // namespace quartet
