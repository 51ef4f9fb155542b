#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/platform.h"

namespace engine {

// Tuning of the local advertising service, all times in seconds.
struct LocalAdSettings {
    enum class Mode {
        Normal,      // placements load and show as described below
        NeverReady,  // nothing ever becomes ready
        Fails,       // placements report ready, but every show fails at once
    };
    Mode mode = Mode::Normal;
    // From the first initialisation until every placement is ready.
    float firstLoad = 3.0f;
    // From the end of a shown placement until it is ready again.
    float reload = 5.0f;
    // Length of the rewarded card's countdown; it finishes when it runs out.
    float rewardedLength = 10.0f;
    // Name of the placement that shows the rewarded card; any other name
    // (the default "" included) shows the interstitial card.
    std::string rewardedPlacement = "rewardedVideo";
    // The cards' words: a title, and a line for each kind of card.
    std::string cardTitle = "Advertisement";
    std::string interstitialLine = "Thanks for playing.";
    std::string rewardedLine = "Watch to the end for your reward.";
};

// An advertising service that needs no network: it shows cards of the
// game's own making in place of advertisements. A placement is ready a while
// after initialisation and only while the platform reports a connection, as
// a real network would behave. The interstitial is a card the player closes;
// the rewarded one counts down and offers a skip control. Outcomes reach
// their handler on the main thread at the start of the frame after the card
// ends, through advance(). Main-thread only.
class LocalAdService : public AdService {
public:
    // `platform` answers reachability; it must outlive the service.
    explicit LocalAdService(Platform& platform, LocalAdSettings settings = {});

    bool isSupported() override { return true; }
    // The first call starts the loading; later calls keep what is loaded.
    void initialize(const std::string& gameId, bool testMode) override;
    bool isReady(const std::string& placement = "") override;
    void show(const std::string& placement = "") override;
    void show(const std::string& placement, ResultHandler onResult) override;
    bool isShowing() const override { return card_.has_value(); }

    void advance(float seconds) override;
    // Due while a card is up or an outcome waits, and when a placement finishes loading.
    double secondsUntilDue() const override;
    void pointerReleased(Vec2 pixel, ScreenSize screen) override;
    void appendOverlay(DrawList& frame) const override;

    // The card's controls, also reachable by the pointer through the rects.
    // Close ends an interstitial card; skip ends a rewarded one early.
    void close();
    void skip();
    // Pixels (origin bottom-left) of the control of the card on show, or an
    // empty rect when no card is up.
    Rect controlRect(ScreenSize screen) const override;
    // Seconds left on the rewarded card's countdown (0 for an interstitial).
    float countdown() const { return card_ ? card_->left : 0.0f; }
    bool showingRewarded() const { return card_ && card_->rewarded; }

    const LocalAdSettings& settings() const { return settings_; }
    void setSettings(const LocalAdSettings& settings) { settings_ = settings; }
    const std::string& gameId() const { return gameId_; }
    int initializations() const { return initializations_; }

private:
    struct Card {
        std::string placement;
        bool rewarded = false;
        float left = 0.0f;
        ResultHandler onResult;
    };
    struct Outcome {
        ResultHandler handler;
        ShowResult result;
    };

    // Clock time at which a placement is (or will be) loaded.
    double loadedAt(const std::string& placement) const;
    void startCard(const std::string& placement, ResultHandler onResult);
    void endCard(ShowResult result);

    Platform* platform_;
    LocalAdSettings settings_;
    std::string gameId_;
    int initializations_ = 0;
    double clock_ = 0.0;
    double firstLoadDone_ = 0.0;
    std::map<std::string, double> reloadDone_;
    std::optional<Card> card_;
    std::vector<Outcome> outcomes_;
};

}  // namespace engine
