/*
 * Opens links, reports network reachability, copies text to the clipboard and holds one short
 * notice for the screen. Reachability and the notice both run on SDL's millisecond tick count:
 * each keeps a time in a member, and secondsUntilDue turns the nearer deadline into a wait in
 * seconds.
 */
#include "engine/sdl/sdl_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/sdl/url_launcher.h"

namespace engine::sdl {

SdlPlatform::SdlPlatform(bool offline, NetworkFiles network) : offline_(offline), network_(std::move(network)) {}

void SdlPlatform::openUrl(const std::string& url) {
    // A leading dash would reach xdg-open as an option rather than an address.
    if (url.empty() || url.front() == '-') {
        logError("openUrl: refused to open \"" + url + "\"");
        return;
    }
    std::string why;
    if (!launchDetached(urlOpener, url, why)) logError("openUrl: " + why);
}

Reachability SdlPlatform::reachability() {
    if (offline_) return Reachability::NotReachable;
    const std::uint64_t now = SDL_GetTicks64();
    // Zero means never checked, so the first call always asks; later calls reuse the answer until
    // it is old enough.
    if (reachCheckedAt_ == 0 || now - reachCheckedAt_ >= static_cast<std::uint64_t>(kReachabilityCacheSeconds * 1000)) {
        cachedReach_ = linuxReachability(network_);
        // A check made at tick 0 is stored as 1, or it would pass for no check at all.
        reachCheckedAt_ = now == 0 ? 1 : now;
    }
    return cachedReach_;
}

double SdlPlatform::secondsUntilDue() const {
    const std::uint64_t now = SDL_GetTicks64();
    double due = kNothingDue;
    if (!offline_ && reachCheckedAt_ != 0) {
        const std::uint64_t expires = reachCheckedAt_ + static_cast<std::uint64_t>(kReachabilityCacheSeconds * 1000);
        due = expires > now ? static_cast<double>(expires - now) / 1000.0 : 0.0;
    }
    // Comparing first keeps the unsigned subtraction from wrapping. With now at 3500 and the
    // notice ending at 5000, due is at most 1.5.
    if (noticeUntil_ > now) due = std::min(due, static_cast<double>(noticeUntil_ - now) / 1000.0);
    return due;
}

void SdlPlatform::logError(const std::string& message) { std::fprintf(stderr, "quartet: %s\n", message.c_str()); }

void SdlPlatform::copyToClipboard(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        logError(std::string("share: cannot use the clipboard: ") + SDL_GetError());
        showNotice("Sharing is not available here");
        return;
    }
    showNotice("Copied to the clipboard");
}

void SdlPlatform::showNotice(std::string text) {
    // A new notice replaces the one showing and starts its full time afresh.
    notice_ = std::move(text);
    noticeUntil_ = SDL_GetTicks64() + static_cast<std::uint64_t>(kNoticeSeconds * 1000);
}

std::string SdlPlatform::currentNotice() const {
    // Expiry clears nothing: the old text stays in notice_ and the clock alone hides it.
    return SDL_GetTicks64() < noticeUntil_ ? notice_ : std::string();
}

}  // namespace engine::sdl
