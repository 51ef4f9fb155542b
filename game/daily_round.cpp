/*
 * Runs a daily round from the menu's choice to the stored result. The choice lives in engine-wide
 * state, from which DailyDeal seeds the board and DailyRound decides between a counting round and
 * practice. The order matters: DailyDeal must save and reseed the draws before the board is dealt,
 * and DailyRound.onStart restores them afterwards. From then on DailyRound follows the flags of
 * GamePlay, writes the result at the finish, and may add a late par to it.
 */
#include "game/daily_round.h"

#include <algorithm>

#include "engine/engine.h"
#include "game/daily_board.h"
#include "game/daily_store.h"
#include "game/game_modes.h"
#include "game/game_play.h"
#include "game/round_tools.h"
#include "game/timer.h"
#include "game/visibility.h"

namespace quartet {
namespace {

// Held once per engine, so it outlasts the scene objects that use it.
struct DailyState {
    std::optional<DailyChoice> choice;
    // The player's draws as they stood before the day's board was dealt.
    std::optional<engine::Random> ownDraws;
};

DailyState& state(engine::Engine& engine) { return engine.global<DailyState>(); }

constexpr const char* kKeptNote = "Today's daily result is kept";
constexpr const char* kPracticeNote = "Practice: today's result stands";
constexpr const char* kEarlierDayNote = "Practice: an earlier day is never stored";

}  // namespace

void chooseDaily(engine::Engine& engine, GameType mode, const CalendarDate& date) {
    state(engine).choice = DailyChoice{mode, date};
}

void leaveDaily(engine::Engine& engine) { state(engine).choice.reset(); }

std::optional<DailyChoice> chosenDaily(engine::Engine& engine) { return state(engine).choice; }

std::optional<CalendarDate> clockDate(engine::Engine& engine) {
    const engine::LocalDate local = engine.platform().localDate();
    const CalendarDate date{local.year, local.month, local.day};
    if (!isValidDate(date)) return std::nullopt;
    return date;
}

void DailyDeal::onCreate() {
    DailyState& daily = state(engine());
    // A choice made for another mode leaves this round's draws alone.
    if (!daily.choice || daily.choice->mode != mode) return;
    // Copied before the reseed, which overwrites the generator's state.
    daily.ownDraws = engine().random();
    engine().random().reseed(dailySeed(daily.choice->date, mode));
}

void DailyRound::onCreate() {
    const auto choice = chosenDaily(engine());
    // The same test as in DailyDeal, so the bookkeeping runs only for a board dealt from the day's
    // seed.
    daily_ = choice && choice->mode == gamePlay->gameType;
    if (!daily_) return;
    // The round keeps its own copy, so a later choice cannot change which day or mode it stores.
    choice_ = *choice;
    const std::string_view prefix = modeOf(choice_.mode).keyPrefix;
    const DailyRecord record = keys::readDailyRecord(engine().store(), prefix,
                                                     [this](const std::string& line) { engine().logError(line); });
    const std::int64_t day = dayNumber(choice_.date);
    // A board of a day already kept, or of a day before the last one
    // stored: played for practice, it counts nowhere.
    practice_ = day <= record.day;
    gamePlay->practice = practice_;
    if (banner) {
        banner->text = "Daily " + isoDate(choice_.date) + (practice_ ? " \u00B7 practice" : "");
        setShown(banner, true);
    }
}

void DailyRound::onStart() {
    DailyState& daily = state(engine());
    if (daily.ownDraws) engine().random() = *daily.ownDraws;
    // Emptied after use, or a later start would wind the draws back to this old state.
    daily.ownDraws.reset();
}

double DailyRound::secondsUntilDue() const {
    if (!daily_ || !gamePlay) return engine::kNothingDue;
    // Until the finish is written, a frame is due as soon as the round is won or lost.
    if (!finished_) return gamePlay->youWin || gamePlay->youLose ? 0.0 : engine::kNothingDue;
    // After the finish only a stored result still without its late par needs a frame; storeLatePar
    // clears stored_, which ends the requests.
    return stored_ && tools && tools->par() > 0 ? 0.0 : engine::kNothingDue;
}

void DailyRound::onFrame() {
    if (!daily_) return;
    if (finished_) {
        storeLatePar();
        return;
    }
    noteGroups();
    const GamePlay& round = *gamePlay;
    if (round.youWin || round.youLose) finish();
}

void DailyRound::noteGroups() {
    const GamePlay& round = *gamePlay;
    const bool correct[4] = {round.correct, round.correct1, round.correct2, round.correct3};
    for (int g = 0; g < 4; ++g) {
        // Only a change matters. If A and B are finished, then A is broken and finished again, the
        // order goes from 0, 1 to 1 and then to 1, 0.
        if (correct[g] == wasCorrect_[g]) continue;
        wasCorrect_[g] = correct[g];
        // A group broken again loses its place; finished anew, it goes last.
        order_.erase(std::remove(order_.begin(), order_.end(), g), order_.end());
        if (correct[g]) order_.push_back(g);
    }
}

void DailyRound::finish() {
    // Set first, so that later frames go to storeLatePar and the result is written once.
    finished_ = true;
    const std::int64_t day = dayNumber(choice_.date);
    const std::string_view prefix = modeOf(choice_.mode).keyPrefix;
    engine::KeyValueStore& store = engine().store();
    DailyFinish result;
    result.won = gamePlay->youWin;
    result.seconds = timer ? timer->timespend : 0.0f;
    result.moves = tools ? tools->moves() : 0;
    // A par of 0 stands for unknown and may be filled in later.
    result.par = tools ? tools->par() : 0;
    const char* note = practice_ ? kPracticeNote : kKeptNote;
    if (!practice_) {
        // Read again at the finish: another copy of the game may have kept
        // this day's result meanwhile, and that first one stays.
        const DailyRecord before = keys::readDailyRecord(store, prefix);
        // Gives nothing if the stored day has meanwhile reached or passed this one; the round then
        // ends as practice and the store stays untouched.
        if (auto after = afterDailyFinish(before, day, result)) {
            after->groupOrder = order_;
            keys::writeDailyRecord(store, prefix, *after);
            stored_ = true;
        } else {
            note = kPracticeNote;
        }
    }
    // Tells the two kinds of practice apart: a day before the stored one gets its own note, while
    // the same day keeps the general one.
    if (practice_ && day < keys::readDailyRecord(store, prefix).day) note = kEarlierDayNote;
    if (resultNote) {
        resultNote->text = note;
        setShown(resultNote, true);
    }
}

void DailyRound::storeLatePar() {
    // The fewest-moves search may answer after the finish; the kept result
    // takes its par then, once, if it is still this round's.
    if (!stored_ || !tools || tools->par() <= 0) return;
    // Cleared before the checks below, so the par is tried once even if the record turns out to
    // belong to another day.
    stored_ = false;
    engine::KeyValueStore& store = engine().store();
    const std::string_view prefix = modeOf(choice_.mode).keyPrefix;
    DailyRecord record = keys::readDailyRecord(store, prefix);
    // The record is read afresh, and a par already present is left standing.
    if (record.day != dayNumber(choice_.date) || record.result.par != 0) return;
    record.result.par = tools->par();
    keys::writeDailyRecord(store, prefix, record);
}

}  // namespace quartet
