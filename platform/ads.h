#pragma once

#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "engine/platform.h"
#include "engine/ui.h"

namespace engine {
class Engine;
}

namespace quartet {

class ThePlayButtons;

// The game's one contact with the advertising service: initialisation,
// the thirty-second entries that follow the rewarded video's readiness,
// interstitial pacing and rewarded play.
class ADS : public engine::Behaviour {
public:
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    // The panel whose thirty-second round a finished rewarded video starts.
    engine::ComponentRef<ThePlayButtons> thePlayButtons;
    // Four slots each; a slot may be empty.
    std::vector<engine::ComponentRef<engine::Button>> pro = std::vector<engine::ComponentRef<engine::Button>>(4);
    std::vector<engine::ObjectRef> proPlay = std::vector<engine::ObjectRef>(4);
    std::vector<engine::ObjectRef> proWithoutConection = std::vector<engine::ObjectRef>(4);

    // The process-wide pacing count: rounds reported since the application
    // started, across scene loads; never stored, never reset.
    struct Pacing {
        std::int32_t adsCounter = 0;
    };
    static Pacing& pacing(engine::Engine& engine);
    std::int32_t adsCounter() const;

    void onStart() override;
    void onFrame() override;
    // Follows what input and the other behaviours change: nothing of its own falls due.
    double secondsUntilDue() const override { return engine::kNothingDue; }

    // One finished round (won or lost); every second report shows an interstitial.
    void AdsCounter();
    // Shows the default placement if it is ready; nothing is awaited.
    void ShowAd();
    // Shows the rewarded video if it is ready; a finished one starts thePlay's
    // thirty-second round.
    void ShowRevardedAd(ThePlayButtons& thePlay);

private:
    void ResultCalllback(engine::ShowResult results);
};

}  // namespace quartet
