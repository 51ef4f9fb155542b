#pragma once

#include <string>

#include "engine/platform.h"

namespace engine::web {

// The browser's services. A page cannot close itself, so there is no
// quitting; sharing uses the system's share sheet where the browser has one,
// else the clipboard and a short notice, as on the desktop. Main-thread only.
class WebPlatform : public Platform {
public:
    static constexpr double kNoticeSeconds = 2.5;

    // Opens http and https addresses in a new tab with no link back to the game.
    void openUrl(const std::string& url) override;
    void quit() override {}
    bool canQuit() const override { return false; }
    // The browser's online flag: a network type, not a probe, as phones report.
    Reachability reachability() override;
    // The page's prefers-reduced-motion, asked at each call.
    bool prefersReducedMotion() const override;
    // When the notice ends; the online flag's changes wake the page's loop themselves.
    double secondsUntilDue() const override;
    void logError(const std::string& message) override;
    ShareRegistry& shares() override { return shares_; }

    void share(const std::string& message);
    // The page's answer to share(): 1 shared, 2 copied, 3 the sheet closed,
    // 0 not possible. The notice says which.
    void shareFinished(int outcome);
    void showNotice(std::string text);
    // The notice to draw now, or empty.
    std::string currentNotice() const;

    // Whether an address may be opened: http or https only, so no address can
    // run script in the page.
    static bool openable(const std::string& url);

private:
    ShareRegistry shares_;
    std::string notice_;
    double noticeUntil_ = 0.0;  // page time in ms
};

}  // namespace engine::web
