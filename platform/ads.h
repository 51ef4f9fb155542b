#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "engine/platform.h"
#include "engine/ui.h"
#include "game/game_modes.h"

namespace engine {
class Engine;
}

namespace quartet {

// The game's one contact with the advertising service: initialisation,
// the thirty-second entries that follow the rewarded video's readiness,
// interstitial pacing and rewarded play.
class ADS : public engine::Behaviour {
public:
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    // What a finished rewarded video starts: the thirty-second round of the
    // panel it was asked from (ThePlayButtons::thirtySecondRound).
    std::function<void()> thePlayButtons;
    // One slot per mode's play panel each; a slot may be empty.
    static constexpr std::size_t kSlots = kModeCount;
    std::vector<engine::ComponentRef<engine::Button>> pro = std::vector<engine::ComponentRef<engine::Button>>(kSlots);
    std::vector<engine::ObjectRef> proPlay = std::vector<engine::ObjectRef>(kSlots);
    std::vector<engine::ObjectRef> proWithoutConection = std::vector<engine::ObjectRef>(kSlots);

    // The process-wide pacing count: rounds reported since the application
    // started, across scene loads; never stored, never reset.
    struct Pacing {
        std::int32_t adsCounter = 0;
    };
    static Pacing& pacing(engine::Engine& engine);
    std::int32_t adsCounter() const;

    void onStart() override;
    void onFrame() override;

    // One finished round (won or lost); every second report shows an interstitial.
    void AdsCounter();
    // Shows the default placement if it is ready; nothing is awaited.
    void ShowAd();
    // Shows the rewarded video if it is ready; a finished one runs thePlay,
    // which starts the asking panel's thirty-second round.
    void ShowRevardedAd(std::function<void()> thePlay);
    // AdsCounter as a callback for the round to report to, holding this
    // weakly: a report after the scene has gone does nothing.
    std::function<void()> roundReport();

private:
    void ResultCalllback(engine::ShowResult results);
};

}  // namespace quartet
