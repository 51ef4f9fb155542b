/*
 * Plays ads as full-screen cards that the engine draws itself, timed by a clock that moves only in
 * advance. A show that passes isReady starts the single card; the countdown, close or skip ends it
 * through endCard, which schedules the placement's reload. Results are queued rather than reported
 * at once, and the next advance hands them to their handlers. Nothing is ready until initialize
 * has set the first load time and the clock has reached it.
 */
#include "engine/local_ad_service.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/draw_list.h"

namespace engine {
namespace {

// Later than any clock value, so a load time set to this is never reached and needs no separate
// flag.
constexpr double kNever = std::numeric_limits<double>::infinity();

// Card layout, as fractions of the screen.
constexpr float kControlWidth = 0.4f;
constexpr float kControlHeight = 0.08f;  // of the longer side
constexpr float kControlBottom = 0.12f;
constexpr float kControlTallest = 0.18f;
constexpr Color kCardColour = Color::fromRgb(0x1E2A38);
constexpr Color kControlColour = Color::fromRgb(0xF2C14E);
constexpr Color kTextColour = Color::fromRgb(0xF4F1E8);
constexpr Color kControlTextColour = Color::fromRgb(0x1E2A38);

DrawItem textItem(std::string name, std::string text, Rect rect, float fontSize, Color colour) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.objectName = std::move(name);
    item.rect = rect;
    item.color = colour;
    item.runs = {TextRun{std::move(text), std::nullopt}};
    item.fontSize = fontSize;
    return item;
}

}  // namespace

LocalAdService::LocalAdService(Platform& platform, LocalAdSettings settings)
    : platform_(&platform), settings_(std::move(settings)), firstLoadDone_(kNever) {}

void LocalAdService::initialize(const std::string& gameId, bool /*testMode*/) {
    ++initializations_;
    // Every scene asks again; what is loaded (or loading) stays as it is.
    if (initializations_ > 1) return;
    gameId_ = gameId;
    firstLoadDone_ = clock_ + settings_.firstLoad;
}

// The later of the first load and the placement's own reload. A placement not shown yet has no
// entry and depends on the first load alone.
double LocalAdService::loadedAt(const std::string& placement) const {
    const auto found = reloadDone_.find(placement);
    return found == reloadDone_.end() ? firstLoadDone_ : std::max(firstLoadDone_, found->second);
}

// Zero while a card is up or results wait. Otherwise the nearest load time still ahead: at clock
// 10, with times 8, 12 and 15, the 8 is past and the answer is 2.
double LocalAdService::secondsUntilDue() const {
    if (card_ || !outcomes_.empty()) return 0.0;
    if (initializations_ == 0) return kNothingDue;
    double due = kNothingDue;
    const auto until = [&](double at) {
        if (at > clock_) due = std::min(due, at - clock_);
    };
    until(firstLoadDone_);
    for (const auto& [placement, at] : reloadDone_) until(at);
    return due;
}

bool LocalAdService::isReady(const std::string& placement) {
    if (settings_.mode == LocalAdSettings::Mode::NeverReady) return false;
    if (card_) return false;
    if (platform_->reachability() == Reachability::NotReachable) return false;
    return clock_ >= loadedAt(placement);
}

void LocalAdService::show(const std::string& placement) { show(placement, nullptr); }

void LocalAdService::show(const std::string& placement, ResultHandler onResult) {
    // A refusal is queued too, so the handler never runs inside the caller's own show. With no
    // handler the failure goes unreported.
    if (!isReady(placement) || settings_.mode == LocalAdSettings::Mode::Fails) {
        if (onResult) outcomes_.push_back({std::move(onResult), ShowResult::Failed});
        return;
    }
    startCard(placement, std::move(onResult));
}

void LocalAdService::startCard(const std::string& placement, ResultHandler onResult) {
    Card card;
    card.placement = placement;
    card.rewarded = placement == settings_.rewardedPlacement;
    card.left = card.rewarded ? settings_.rewardedLength : 0.0f;
    card.onResult = std::move(onResult);
    // A shown placement is used up: it loads again once the card has ended.
    reloadDone_[placement] = kNever;
    card_ = std::move(card);
}

void LocalAdService::endCard(ShowResult result) {
    if (!card_) return;
    // Moved out before the reset, because the placement and handler are still needed once card_ is
    // empty.
    Card card = std::move(*card_);
    card_.reset();
    reloadDone_[card.placement] = clock_ + settings_.reload;
    if (card.onResult) outcomes_.push_back({std::move(card.onResult), result});
}

void LocalAdService::advance(float seconds) {
    // Handlers may show another placement; deliver the ones waiting now.
    std::vector<Outcome> due;
    // Results queued by a handler land in the emptied member list and wait for the next call,
    // leaving this loop undisturbed. Handlers run before the clock moves, so a rewarded card
    // started by one already loses this call's seconds.
    due.swap(outcomes_);
    for (Outcome& outcome : due) outcome.handler(outcome.result);

    // A negative step counts as zero, so the clock never runs backwards.
    seconds = std::max(seconds, 0.0f);
    clock_ += seconds;
    if (card_ && card_->rewarded) {
        card_->left = std::max(0.0f, card_->left - seconds);
        if (card_->left <= 0.0f) endCard(ShowResult::Finished);
    }
}

void LocalAdService::close() {
    // Only a card without a reward closes this way; a rewarded one ends by skip or by its
    // countdown.
    if (card_ && !card_->rewarded) endCard(ShowResult::Finished);
}

void LocalAdService::skip() {
    if (card_ && card_->rewarded) endCard(ShowResult::Skipped);
}

Rect LocalAdService::controlRect(ScreenSize screen) const {
    if (!card_) return {};
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    // Its height follows the screen's longer side, so a phone on its side
    // keeps a control a finger tall, not a sliver of its short height; the
    // cap keeps it under the countdown on a very wide screen.
    const float height = std::min(std::max(w, h) * kControlHeight, h * kControlTallest);
    return {w * (0.5f - kControlWidth * 0.5f), h * kControlBottom, w * kControlWidth, height};
}

void LocalAdService::pointerReleased(Vec2 pixel, ScreenSize screen) {
    // The same rectangle appendOverlay draws, so the visible control and the area that reacts
    // agree. Without a card, neither call below has any effect.
    const Rect r = controlRect(screen);
    const bool inside = pixel.x >= r.x && pixel.x <= r.x + r.width && pixel.y >= r.y && pixel.y <= r.y + r.height;
    if (!inside) return;
    if (showingRewarded())
        skip();
    else
        close();
}

void LocalAdService::appendOverlay(DrawList& frame) const {
    if (!card_) return;
    const ScreenSize screen = frame.screen;
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    // Font sizes are given for a shorter side of 1080 pixels; at 720 the title's 140 becomes about
    // 93.
    const float unit = std::min(w, h) / 1080.0f;

    DrawItem back;
    back.kind = DrawItem::Kind::Clear;
    back.objectName = "AdCard";
    back.rect = {0.0f, 0.0f, w, h};
    back.color = kCardColour;
    frame.items.push_back(back);

    frame.items.push_back(
        textItem("AdCardTitle", settings_.cardTitle, {0.0f, h * 0.62f, w, h * 0.12f}, 140.0f * unit, kTextColour));
    const std::string& line = card_->rewarded ? settings_.rewardedLine : settings_.interstitialLine;
    frame.items.push_back(textItem("AdCardText", line, {0.0f, h * 0.5f, w, h * 0.08f}, 48.0f * unit, kTextColour));
    if (card_->rewarded) {
        // Rounded up, so 4.2 seconds left reads 5 and the last second reads 1 rather than 0.
        const int seconds = static_cast<int>(std::ceil(card_->left));
        frame.items.push_back(textItem("AdCardCountdown", std::to_string(seconds) + " s",
                                       {0.0f, h * 0.34f, w, h * 0.1f}, 96.0f * unit, kTextColour));
    }

    const Rect control = controlRect(screen);
    DrawItem button;
    button.kind = DrawItem::Kind::Image;
    button.objectName = "AdCardControl";
    button.rect = control;
    button.color = kControlColour;
    button.cornerRadius = control.height * 0.3f;
    frame.items.push_back(button);
    frame.items.push_back(textItem("AdCardControlText", card_->rewarded ? "Skip" : "Close", control, 56.0f * unit,
                                   kControlTextColour));
}

}  // namespace engine
