/*
 * Passes platform requests on to the page through the qw_ calls and keeps one short notice with a
 * moment at which it ends. An outcome reported to shareFinished becomes such a notice, and a newer
 * notice replaces the one before it. Expiry is judged by comparing clocks on each query, so no
 * step clears the text.
 */
#include "engine/web/web_platform.h"

#include <emscripten.h>

#include "browser_calls.h"

namespace engine::web {

void WebPlatform::openUrl(const std::string& url) {
    if (!openable(url)) {
        logError("openUrl: refused to open \"" + url + "\"");
        return;
    }
    qw_open_url(url.c_str());
}

Reachability WebPlatform::reachability() {
    return qw_online() ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}

bool WebPlatform::prefersReducedMotion() const { return qw_reduced_motion() != 0; }

void WebPlatform::logError(const std::string& message) { qw_log(message.c_str()); }

void WebPlatform::share(const std::string& message) { qw_share(message.c_str()); }

void WebPlatform::shareFinished(int outcome) {
    if (outcome == 1) showNotice("Shared");
    if (outcome == 2) showNotice("Copied to the clipboard");
    if (outcome == 0) {
        logError("share: neither a share sheet nor the clipboard is available");
        showNotice("Sharing is not available here");
    }
}

void WebPlatform::showNotice(std::string text) {
    notice_ = std::move(text);
    noticeUntil_ = emscripten_get_now() + kNoticeSeconds * 1000.0;
}

// With 1500 ms left this gives 1.5, the moment the notice has to leave the screen; after that it
// gives kNothingDue.
double WebPlatform::secondsUntilDue() const {
    const double left = noticeUntil_ - emscripten_get_now();
    return left > 0.0 ? left / 1000.0 : kNothingDue;
}

std::string WebPlatform::currentNotice() const {
    return emscripten_get_now() < noticeUntil_ ? notice_ : std::string();
}

}  // namespace engine::web
