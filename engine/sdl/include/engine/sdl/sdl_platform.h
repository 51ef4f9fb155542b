#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform.h"
#include "engine/sdl/log.h"
#include "engine/sdl/reachability.h"

namespace engine::sdl {

// The desktop's operating-system services. Main-thread only.
class SdlPlatform : public Platform {
public:
    static constexpr double kNoticeSeconds = 2.5;
    // How long a reachability answer is reused: the game asks every frame.
    static constexpr double kReachabilityCacheSeconds = 1.0;

    // `offline` forces NotReachable (for trying the game's offline paths).
    explicit SdlPlatform(bool offline = false, NetworkFiles network = {});

    // Opens the address in the desktop's browser through xdg-open.
    void openUrl(const std::string& url) override;
    void quit() override { quitRequested_ = true; }
    Reachability reachability() override;
    // When the reachability answer is looked at again, and when a notice ends.
    double secondsUntilDue() const override;
    void logError(const std::string& message) override;
    ShareRegistry& shares() override { return shares_; }

    // A day taken for today instead of the clock's, for pictures and runs
    // that must come out the same on any day.
    std::optional<LocalDate> fixedDate;
    LocalDate localDate() const override { return fixedDate ? *fixedDate : Platform::localDate(); }

    bool quitRequested() const { return quitRequested_; }
    bool offline() const { return offline_; }

    // What sharing means on the desktop: the text goes to the clipboard and
    // a short notice says so.
    void copyToClipboard(const std::string& text);
    // A short line shown over the game for a few seconds.
    void showNotice(std::string text);
    // The notice to draw now, or empty.
    std::string currentNotice() const;

    // The program that opens addresses; tests replace it.
    std::string urlOpener = "xdg-open";

private:
    bool offline_;
    NetworkFiles network_;
    bool quitRequested_ = false;
    ShareRegistry shares_;
    Reachability cachedReach_ = Reachability::NotReachable;
    std::uint64_t reachCheckedAt_ = 0;  // SDL ticks in ms; 0 = never
    std::string notice_;
    std::uint64_t noticeUntil_ = 0;
};

}  // namespace engine::sdl
