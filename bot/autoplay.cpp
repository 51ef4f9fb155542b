/*
 * Runs a whole play session as a state machine that advances once per call to beforeFrame and
 * sends its input as pointer events. Stage::Menu pages to a mode and presses its play button, and
 * the later stages wait for the scene, hand the frames to a RoundPlayer, report the outcome and go
 * back to the menu. A pending release, a showing ad and the pause after a tap are handled before
 * the stage, in that order, and each uses up the frame. The frame counter restarts at a change of
 * stage and serves both the fixed waits and the patience limit.
 */
#include "bot/autoplay.h"

#include <cstdio>

#include "engine/local_ad_service.h"
#include "engine/ui.h"
#include "engine/visuals.h"
#include "game/game_modes.h"
#include "game/game_play.h"
#include "game/time_util.h"
#include "game/timer.h"
#include "game/object_names.h"
#include "scenes/mode_content.h"
#include "services/stored_keys.h"

namespace quartet::bot {
namespace {

// Frames to let the menu settle before the first tap, and between taps.
constexpr int kSettleFrames = 20;
constexpr int kTapGap = 6;
// Frames to show the round's outcome before going home.
constexpr int kOutcomeFrames = 90;

// The thirty-second limit needs its own text because whole-number division would turn it into "0
// min"; 180 gives "3 min".
std::string limitText(int limit) {
    if (limit == keys::kThirtySecondLimit) return "30 sec";
    return std::to_string(limit / 60) + " min";
}

}  // namespace

std::string describe(const RoundReport& r) {
    char figures[128];
    std::snprintf(figures, sizeof figures, "%.1f s, %d moves", r.seconds, r.moves);
    std::string parText;
    // A par of 0 means not known, so the text stays empty and the line ends its figures with the
    // moves.
    if (r.par > 0) parText = (r.parProven ? ", par " : ", best known ") + std::to_string(r.par);
    std::string line = "round " + std::to_string(r.round) + ": " + scenes::gameSceneName(r.mode) + ", limit " +
                       limitText(r.limit) + ", " + (r.won ? "won in " : "lost at ") + TimeUtil::SecondsToHMS(r.seconds) +
                       " (" + figures + parText + "), record ";
    line += r.record > 0.0f ? TimeUtil::SecondsToHMS(r.record) : std::string("none");
    return line;
}

Autoplay::Autoplay(engine::Engine& engine, Settings settings, std::function<void(const RoundReport&)> onRound)
    : engine_(engine), settings_(settings), onRound_(std::move(onRound)) {
    // With no rounds to play, finished() is true from the start and no input is ever sent.
    if (settings_.rounds <= 0) stage_ = Stage::Done;
}

// Done is also the stage of a normal end, so a caller tells the two apart by failure() being
// non-empty.
void Autoplay::fail(const std::string& why) {
    failure_ = why;
    stage_ = Stage::Done;
}

// A scene that is not there and an object that is not found both count as inactive.
bool Autoplay::objectActive(const std::string& name) const {
    const engine::GameObject* object = engine_.scene() ? engine_.scene()->find(name) : nullptr;
    return object && object->activeInHierarchy();
}

void Autoplay::tap(const std::string& objectName) {
    const engine::GameObject* object = engine_.scene()->find(objectName);
    if (!object) return fail("no \"" + objectName + "\" to tap");
    const engine::Vec3 p = object->position();
    releaseAt_ = engine_.canvasToScreen({p.x, p.y});
    engine_.pointerMove(releaseAt_);
    engine_.pointerDown(releaseAt_);
    releasePending_ = true;
    pause_ = kTapGap;
}

// Returns true as long as an ad shows, even one it cannot close, so that the caller sends no game
// input meanwhile. The pause set here starts to count down only once the ad is gone.
bool Autoplay::closeAdCard() {
    if (!engine_.ads().isShowing()) return false;
    // Our own cards carry a control; tap its middle. Other services end by themselves.
    if (auto* local = dynamic_cast<engine::LocalAdService*>(&engine_.ads())) {
        const engine::Rect r = local->controlRect(engine_.screen());
        const engine::Vec2 at{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        engine_.pointerDown(at);
        engine_.pointerUp(at);
        pause_ = kTapGap;
    }
    return true;
}

void Autoplay::menuStep() {
    const GameType mode = kGameModes[modeCursor_ % kModeCount].id;
    const std::string name = scenes::gameSceneName(mode);
    // Each call turns at most one page; later calls come back here until the wanted page is
    // active.
    if (!objectActive(names::page(mode))) {
        tap(names::kArrowRight);
        return;
    }
    const engine::GameObject* play = engine_.scene()->find(names::playButton(mode));
    const auto* button = play ? play->get<engine::Button>() : nullptr;
    if (!button) return fail("no play button for " + name);
    if (!button->interactable) {
        // Still locked: the next mode instead, and this one when its turn comes again.
        ++modeCursor_;
        // Counts locked modes in a row, so the session gives up only after a full turn through the
        // modes plus one more.
        if (++skipped_ > kModeCount) fail("no mode can be played");
        return;
    }
    skipped_ = 0;
    mode_ = mode;
    tap(names::playButton(mode));
    stage_ = Stage::WaitForRound;
    frames_ = 0;
}

// Must run while the game scene is still loaded and before player_ is reset, because the result,
// the time and the moves are read from them.
void Autoplay::reportRound() {
    RoundReport report;
    report.round = round_;
    report.mode = mode_;
    report.limit = engine_.store().getInt(keys::kTime);
    const engine::GameObject* controller = engine_.scene()->find(names::kGamePlay);
    const engine::GameObject* clock = engine_.scene()->find(names::kTimer);
    report.won = controller && controller->get<GamePlay>()->youWin;
    report.seconds = clock ? clock->get<Timer>()->timespend : 0.0f;
    if (const auto key = recordKey(mode_, report.limit)) report.record = engine_.store().getFloat(*key);
    report.moves = player_ ? player_->movesMade() : 0;
    if (player_ && player_->firstPar()) {
        report.par = player_->firstPar()->moves;
        report.parProven = player_->firstPar()->kind == planner::Par::Kind::Proven;
    }
    if (onRound_) onRound_(report);
}

void Autoplay::beforeFrame() {
    if (stage_ == Stage::Done || !engine_.scene()) return;
    // Frames spent on releases, ads and pauses count too, so they use up patience in every stage
    // but the round.
    ++frames_;
    if (releasePending_) {
        engine_.pointerUp(releaseAt_);
        releasePending_ = false;
        return;
    }
    if (closeAdCard()) return;
    // After a tap in frame 0, the release goes out in frame 1, frames 2 to 7 count the pause of 6
    // down, and frame 8 is the first to act again.
    if (pause_ > 0) {
        --pause_;
        return;
    }
    // A round ends by the clock if by nothing else; every other step must not hang.
    if (stage_ != Stage::Round && frames_ > settings_.patience) return fail("a step of the session took too long");

    const int scene = engine_.scene()->buildIndex();
    switch (stage_) {
        case Stage::Menu:
            if (scene != 0) return fail("expected the menu");
            if (frames_ < kSettleFrames) return;
            menuStep();
            return;
        case Stage::WaitForRound:
            if (scene != scenes::gameSceneIndex(mode_) || engine_.loadPending()) return;
            // The round is counted when it starts, so roundsPlayed() includes the one in progress.
            ++round_;
            player_.emplace(settings_.player);
            stage_ = Stage::Round;
            frames_ = 0;
            return;
        case Stage::Round:
            player_->beforeFrame(engine_);
            if (player_->finished()) {
                // The player is kept after it finishes, since reportRound still needs its moves
                // and par.
                stage_ = Stage::AfterRound;
                frames_ = 0;
            }
            return;
        case Stage::AfterRound:
            if (frames_ < kOutcomeFrames) return;
            reportRound();
            tap(names::kHomeButton);
            stage_ = Stage::WaitForMenu;
            frames_ = 0;
            return;
        case Stage::WaitForMenu:
            if (scene != 0 || engine_.loadPending()) return;
            // Ends the life of the round's player, so a pointer got from player() must not be kept
            // past this point.
            player_.reset();
            ++modeCursor_;
            stage_ = round_ >= settings_.rounds ? Stage::Done : Stage::Menu;
            frames_ = 0;
            return;
        case Stage::Done:
            return;
    }
}

}  // namespace quartet::bot
