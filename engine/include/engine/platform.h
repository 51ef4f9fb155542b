#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/due.h"
#include "engine/math.h"

namespace engine {

struct DrawList;

enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// Share facilities found by their class name, each with a static "share"
// operation taking a list of texts.
class ShareRegistry {
public:
    using ShareFunction = std::function<void(const std::vector<std::string>& texts)>;

    void add(const std::string& className, ShareFunction share) { classes_[className] = std::move(share); }
    // Null when no class of that name is registered.
    const ShareFunction* find(const std::string& className) const;

private:
    std::map<std::string, ShareFunction> classes_;
};

// A date as the player's clock shows it, in the player's time zone.
struct LocalDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    bool operator==(const LocalDate&) const = default;
};

enum class ShowResult { Failed, Skipped, Finished };

// An advertising service with a default (interstitial) placement, named by
// the empty string, and named placements such as a rewarded one.
class AdService {
public:
    using ResultHandler = std::function<void(ShowResult)>;
    virtual ~AdService() = default;
    virtual bool isSupported() = 0;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isReady(const std::string& placement = "") = 0;
    virtual void show(const std::string& placement = "") = 0;
    // The handler receives the outcome later, on the main thread.
    virtual void show(const std::string& placement, ResultHandler onResult) = 0;
    // While an advertisement covers the screen the game does not advance.
    virtual bool isShowing() const { return false; }
    // Seconds until the service's state changes by itself (a placement
    // loading, a card counting down); kNothingDue when it waits on input.
    virtual double secondsUntilDue() const { return kNothingDue; }

    // Hooks the engine calls on the main thread, for a service that runs
    // inside the game's own loop. Once at the start of every frame, with the
    // frame's duration in seconds (also while an advertisement is up).
    virtual void advance(float /*seconds*/) {}
    // A pointer release in screen pixels (origin bottom-left) while
    // isShowing(): the advertisement owns the pointer then.
    virtual void pointerReleased(Vec2 /*pixel*/, ScreenSize /*screen*/) {}
    // Pixels (origin bottom-left) of the one control of the advertisement on
    // show, where a release acts on it (see pointerReleased); empty when
    // none is up or it has no control. Keys reach it there too.
    virtual Rect controlRect(ScreenSize /*screen*/) const { return {}; }
    // Appends what covers the screen while isShowing(), drawn after the game.
    virtual void appendOverlay(DrawList& /*frame*/) const {}
};

// Operating-system services a front end provides.
class Platform {
public:
    virtual ~Platform() = default;
    virtual void openUrl(const std::string& url) = 0;
    virtual void quit() = 0;
    // False where the application cannot end itself (a web page): the game
    // then offers no way to quit.
    virtual bool canQuit() const { return true; }
    virtual Reachability reachability() = 0;
    // True when the device asks applications for less motion (a page's
    // prefers-reduced-motion); the desktop has no such setting of its own.
    virtual bool prefersReducedMotion() const { return false; }
    // Seconds until an answer of this platform may change by itself (a
    // reachability answer looked at again, a notice ending).
    virtual double secondsUntilDue() const { return kNothingDue; }
    virtual void logError(const std::string& message) = 0;
    virtual ShareRegistry& shares() = 0;
    // Today on the player's clock. By default the C library's local time,
    // which the browser's runtime answers from the page's own clock.
    virtual LocalDate localDate() const;
};

}  // namespace engine
