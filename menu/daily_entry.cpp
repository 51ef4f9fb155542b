/*
 * Shows a mode's daily standing on its page and shares a finished result. The stored record is
 * compared with today's day number, which decides the status text and whether sharing is offered.
 * onStart lays the page out once, while ShareResult reads the clock and the store afresh.
 */
#include "menu/daily_entry.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/calendar_date.h"
#include "game/daily_record.h"
#include "game/daily_round.h"
#include "game/daily_store.h"
#include "game/game_modes.h"
#include "game/share_line.h"
#include "game/time_util.h"
#include "menu/share.h"
#include "services/stored_keys.h"

namespace quartet {
namespace {

constexpr const char* kDot = " \u00B7 ";

std::string resultText(const DailyFinish& result) {
    std::string text = result.won ? TimeUtil::SecondsToHMS(result.seconds) : std::string("time's up");
    text += kDot + std::to_string(result.moves) + (result.moves == 1 ? " move" : " moves");
    if (result.par > 0) text += " (par " + std::to_string(result.par) + ")";
    return text;
}

}  // namespace

bool DailyEntry::locked() {
    // Only the exact text "yes" unlocks such a mode; any other text, an empty one included, leaves
    // it locked.
    return modeOf(mode).startsLocked && engine().store().getString(keys::kIsUnlocked1) != "yes";
}

std::string DailyEntry::statusText() {
    // The lock is checked first and hides all the rest; without a date there is no day to compare
    // the record with.
    if (locked()) return "Daily: unlock this mode to play it";
    const auto today = clockDate(engine());
    if (!today) return "Daily: the clock shows no date";
    const DailyRecord record = keys::readDailyRecord(engine().store(), modeOf(mode).keyPrefix,
                                                     [this](const std::string& line) { engine().logError(line); });
    const std::int64_t day = dayNumber(*today);
    const std::string streak = kDot + std::string("streak ") + std::to_string(currentDailyStreak(record, day));
    if (dailyDone(record, day)) return "Daily done" + std::string(kDot) + resultText(record.result) + streak;
    // The record is ahead when the clock shows an earlier day: with record.day 101 and today 100,
    // the line says practice.
    if (day < record.day) return "Daily " + isoDate(*today) + ": practice, the clock shows an earlier day" + streak;
    return "Daily " + isoDate(*today) + ": not played yet" + streak;
}

void DailyEntry::onStart() {
    if (status) status->text = statusText();
    const bool open = !locked() && clockDate(engine()).has_value();
    if (play) play->interactable = open;
    // A locked mode's page shows its unlock progress where the button would stand.
    if (engine::GameObject* button = play.object()) button->setActive(!locked());
    bool done = false;
    if (const auto today = clockDate(engine()))
        done = dailyDone(keys::readDailyRecord(engine().store(), modeOf(mode).keyPrefix), dayNumber(*today));
    if (engine::GameObject* button = share.object()) button->setActive(open && done);
}

void DailyEntry::ShareResult() {
    const auto today = clockDate(engine());
    if (!today) return;
    const DailyRecord record = keys::readDailyRecord(engine().store(), modeOf(mode).keyPrefix);
    // The day may have changed since the menu opened, and an earlier result must not go out under
    // today's date.
    if (!dailyDone(record, dayNumber(*today))) return;
    // The best known count keeps its default of 0, so the text can show only a proven par.
    const std::string text =
        dailyShareText(*today, std::string(modeOf(mode).title), record.result, record.groupOrder);
    Share::CallShare(engine(), "", "", text);
}

}  // namespace quartet
