/*
 * Draws the pop-up from three things it holds: the page number, the confirming flag and a cached
 * set of figures. Opening and a confirmed reset refill the cache before drawing, while paging only
 * redraws from it. The cache has a slot per mode and a last one for their sum, so page p shows
 * slot p - 1.
 */
#include "menu/statistics_pop_up.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/field_sink.h"
#include "engine/game_object.h"
#include "menu/select_game_buttons.h"
#include "menu/statistics_text.h"
#include "services/statistics_keys.h"

namespace quartet {
namespace {

constexpr const char* kAllModes = "All modes";

std::vector<std::string_view> modePrefixes() {
    std::vector<std::string_view> prefixes;
    for (const GameMode& mode : kGameModes) prefixes.push_back(mode.keyPrefix);
    return prefixes;
}

}  // namespace

void StatisticsPopUp::readFigures() {
    auto& store = engine().store();
    for (int i = 0; i < kModeCount; ++i)
        figures_[i] = keys::readStatistics(store, kGameModes[i].keyPrefix,
                                           [this](const std::string& line) { engine().logError(line); });
    // Must follow the loop, since the sum is made from the slots just filled.
    figures_[kModeCount] = summaryOf(figures_.data(), kModeCount);
}

void StatisticsPopUp::show() {
    // The last page has no entry in kGameModes, so it is told apart before page_ - 1 is used as an
    // index there.
    const bool summary = page_ == kPages;
    if (pageName) pageName->text = summary ? std::string(kAllModes) : std::string(kGameModes[page_ - 1].title);
    const std::vector<StatisticsRow> rows = statisticsRows(shown());
    // Values are matched to rows by position, stopping at the shorter list.
    for (std::size_t i = 0; i < values.size() && i < rows.size(); ++i)
        if (values[i]) values[i]->text = rows[i].value;
    if (leftArrow) leftArrow->setActive(page_ > 1);
    if (rightArrow) rightArrow->setActive(page_ < kPages);
    if (controls) controls->setActive(!confirming_);
    if (confirmation) confirmation->setActive(confirming_);
}

void StatisticsPopUp::Open() {
    const std::int32_t onShow = carousel ? carousel->butCount : 1;
    // The upper bound is kModeCount, not kPages, so the pop-up does not open on the summary; with
    // no carousel it opens on page 1.
    page_ = std::clamp(onShow, 1, kModeCount);
    confirming_ = false;
    readFigures();
    show();
    if (popUp) popUp->setActive(true);
}

void StatisticsPopUp::Close() {
    confirming_ = false;
    if (popUp) popUp->setActive(false);
}

void StatisticsPopUp::Left() {
    page_ = std::max(page_ - 1, 1);
    show();
}

void StatisticsPopUp::Right() {
    page_ = std::min(page_ + 1, kPages);
    show();
}

void StatisticsPopUp::AskReset() {
    confirming_ = true;
    show();
}

void StatisticsPopUp::ConfirmReset() {
    // Without a pending question the call changes nothing, so a reset has to go through AskReset
    // first.
    if (!confirming_) return;
    keys::resetAllStatistics(engine().store(), modePrefixes());
    confirming_ = false;
    // The reset changes the store, not the cache, so the figures are read again before they are
    // drawn.
    readFigures();
    show();
}

void StatisticsPopUp::KeepFigures() {
    confirming_ = false;
    show();
}

void StatisticsPopUp::inspect(engine::FieldSink& out) const {
    const ModeStatistics& f = shown();
    out.integer("page", page_);
    out.text("pageName", page_ == kPages ? std::string_view(kAllModes) : kGameModes[page_ - 1].title);
    out.boolean("confirming", confirming_);
    out.integer("played", f.played);
    out.integer("won", f.won);
    out.integer("lost", f.lost);
    out.number("winRate", winRate(f));
    out.integer("streak", f.streak);
    out.integer("bestStreak", f.bestStreak);
    out.number("averageWin", averageWinSeconds(f));
    out.number("fastestWin", f.fastestWin);
    out.number("averageMoves", averageWinMoves(f));
    out.integer("hints", f.hints);
    out.number("secondsPlayed", f.secondsPlayed);
}

}  // namespace quartet
