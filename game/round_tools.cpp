#include "game/round_tools.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/visuals.h"
#include "game/board_reader.h"
#include "game/correct_pos.h"
#include "game/game_play.h"
#include "game/move.h"
#include "game/move_planner.h"
#include "game/panel_detect.h"
#include "game/par_job.h"
#include "game/result_line.h"
#include "game/round_replay.h"
#include "game/timer.h"
#include "game/visibility.h"
#include "services/stored_keys.h"

namespace quartet {
namespace {

// A ball stands on a cell when it is this close to the cell's centre (the
// pull always lands a ball exactly on one).
constexpr float kOnCentre = 0.5f;

void setText(const engine::ComponentRef<engine::TextLabel>& label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

void setEnabled(const engine::ComponentRef<engine::Button>& button, bool enabled) {
    if (button) button->interactable = enabled;
}

}  // namespace

RoundTools::~RoundTools() {
    // A search still running for a round that has gone is of no use.
    if (parJob_) parJob_->cancel();
}

void RoundTools::onCreate() {
    if (keys::readLimit(engine().store()) == keys::kThirtySecondLimit && offerRewardedEntry) offerRewardedEntry();
}

// --- what the board looks like now -----------------------------------------------

engine::GameObject* RoundTools::cellUnder(const engine::GameObject& ball) const {
    const engine::Vec3 b = ball.position();
    for (engine::GameObject* cell : cells_) {
        const engine::Vec3 c = cell->position();
        if (std::abs(c.x - b.x) <= kOnCentre && std::abs(c.y - b.y) <= kOnCentre) return cell;
    }
    return nullptr;
}

bool RoundTools::anyBallInHand() const {
    // Held, or dropped by a cancel area and not yet let go: until the release
    // the ball stays behind the cells, where the pointer may still take it.
    for (const engine::ObjectRef& ref : balls_) {
        const engine::GameObject* ball = ref.get();
        if (!ball) continue;
        const Move* move = ball->get<Move>();
        if ((move && move->onmousedown) || ball->position().z > Move::kRestingDepth + 0.5f) return true;
    }
    return false;
}

void RoundTools::noteMoves() {
    if (balls_.empty()) {
        // The balls are spawned before the first frame; take the board as dealt.
        const GamePlay& round = *gamePlay;
        for (const auto& object : scene().objects()) {
            const PanelDetect* detect = object->get<PanelDetect>();
            if (detect && !object->isTemplate() && !object->isDestroyed() && object->label() != kCancelAreaLabel)
                cells_.push_back(object.get());
        }
        for (const TheBalls& group : round.theBalls)
            for (const engine::ObjectRef& ball : group.balls) {
                if (!ball) continue;
                balls_.push_back(ball);
                engine::GameObject* cell = cellUnder(*ball);
                restingOn_.push_back(cell ? cell->ref() : engine::ObjectRef());
            }
    }
    for (std::size_t i = 0; i < balls_.size(); ++i) {
        engine::GameObject* ball = balls_[i].get();
        if (!ball) continue;
        const Move* move = ball->get<Move>();
        // A ball still in hand may yet go back where it came from.
        if ((move && move->onmousedown) || ball->position().z > Move::kRestingDepth + 0.5f) continue;
        engine::GameObject* cell = cellUnder(*ball);
        if (!cell || cell == restingOn_[i].get()) continue;
        if (restingOn_[i]) history_.push_back({balls_[i], restingOn_[i], cell->ref()});
        restingOn_[i] = cell->ref();
    }
}

// --- par ---------------------------------------------------------------------------

void RoundTools::startParSearch() {
    // The board as dealt; until every ball stands on a cell, try again next frame.
    const std::optional<SceneBoard> board = readBoard(scene());
    if (!board) return;
    parStarted_ = true;
    dealt_ = board->board;
    parJob_ = std::make_shared<ParJob>(dealt_, parSearchLimit, planner::SearchLimits{parStateCap});
    engine().startJob(parJob_);
}

void RoundTools::settlePar() {
    if (!parJob_ || !parJob_->done()) return;
    const planner::Par& found = parJob_->par();
    const bool proven = found.kind == planner::Par::Kind::Proven;
    if (proven) par_ = found.moves;
    if (found.kind == planner::Par::Kind::BestKnown) bestKnown_ = found.moves;
    // Hints follow this plan for as long as the board is on it.
    if (proven || found.kind == planner::Par::Kind::BestKnown) guide_.follow(dealt_, found.plan, proven);
    parSettled_ = true;
    parJob_.reset();
}

std::optional<planner::QuickMove> RoundTools::nextMove(const planner::Board& now) {
    settlePar();
    return guide_.next(now, kNextMoveBudget);
}

// --- refusals ------------------------------------------------------------------

std::string RoundTools::undoRefusal() const {
    const GamePlay& round = *gamePlay;
    if (round.youWin || round.youLose) return "the round is over";
    if (round.pause) return "the board is hidden";
    if (anyBallInHand()) return "a ball is held";
    if (history_.empty()) return "there is no move to take back";
    return {};
}

std::string RoundTools::hintRefusal() const {
    const GamePlay& round = *gamePlay;
    if (round.youWin || round.youLose) return "the round is over";
    if (round.pause) return "the board is hidden";
    if (anyBallInHand()) return "a ball is held";
    if (timer && timer->timeStamp() - timer->timespend <= kHintCost) return "five seconds or less are left";
    return {};
}

// --- the tools -----------------------------------------------------------------

void RoundTools::Undo() { undoWanted_ = true; }

void RoundTools::takeBack() {
    // Asked for earlier in this frame or the last; the board may have moved on since.
    if (!undoRefusal().empty()) return;
    const RoundMove last = history_.back();
    history_.pop_back();
    engine::GameObject* ball = last.ball.get();
    engine::GameObject* from = last.from.get();
    if (!ball || !from) return;
    // As the pull moves a ball: its position, at its resting depth. The
    // slot areas hear of it at the next physics step and the ball's look
    // glides it home.
    const engine::Vec3 to = from->position();
    ball->setPosition({to.x, to.y, Move::kRestingDepth});
    for (std::size_t i = 0; i < balls_.size(); ++i)
        if (balls_[i].get() == ball) restingOn_[i] = last.from;
    hideHint();
}

std::optional<HintShown> RoundTools::Hint(std::string& why) {
    why = hintRefusal();
    if (!why.empty()) return std::nullopt;
    const std::optional<SceneBoard> board = readBoard(scene());
    if (!board) {
        why = "the board cannot be read";
        return std::nullopt;
    }
    if (planner::isSolved(board->board)) {
        why = "the board is solved";
        return std::nullopt;
    }
    const std::optional<planner::QuickMove> next = nextMove(board->board);
    if (!next) {
        why = "no way to solve this board was found";
        return std::nullopt;
    }
    const planner::PlannedMove& first = next->move;
    HintShown shown;
    shown.ball = board->balls[first.ball]->ref();
    for (int cell : first.route) shown.route.push_back(board->cells[cell]->ref());
    timer->timespend += kHintCost;
    ++hints_;
    hint_ = shown;
    hintUntil_ = scene().time() + kHintShownFor;
    showHint();
    return shown;
}

void RoundTools::HintButton() {
    std::string why;
    Hint(why);
}

void RoundTools::Restart() {
    RoundReplay::askReplay(engine());
    engine().loadScene(scene().buildIndex());
}

void RoundTools::PlayAgain() {
    if (keys::readLimit(engine().store()) == keys::kThirtySecondLimit) {
        if (rewardedPlayAgain) rewardedPlayAgain();
        return;
    }
    engine().loadScene(scene().buildIndex());
}

// --- what the player sees --------------------------------------------------------

void RoundTools::showHint() {
    if (!hint_) return;
    if (engine::GameObject* ball = hint_->ball.get(); ball && hintBallMark) {
        const engine::Vec3 at = ball->position();
        hintBallMark->setPosition({at.x, at.y, hintBallMark->position().z});
        hintBallMark->setActive(true);
    }
    // The route's cells after the ball's own, numbered in the order to take them.
    for (std::size_t i = 0; i < hintRouteMarks.size(); ++i) {
        engine::GameObject* mark = hintRouteMarks[i].get();
        if (!mark) continue;
        const std::size_t step = i + 1;
        engine::GameObject* cell = step < hint_->route.size() ? hint_->route[step].get() : nullptr;
        if (!cell) {
            mark->setActive(false);
            continue;
        }
        const engine::Vec3 at = cell->position();
        mark->setPosition({at.x, at.y, mark->position().z});
        if (auto* look = mark->get<engine::ShapeVisual>()) look->glyph = std::to_string(step);
        mark->setActive(true);
    }
}

void RoundTools::hideHint() {
    hint_.reset();
    setShown(hintBallMark, false);
    for (const engine::ObjectRef& mark : hintRouteMarks) setShown(mark, false);
}

void RoundTools::updateLooks() {
    setText(movesText, "Moves " + std::to_string(moves()));
    setText(hintsText, "Hints " + std::to_string(hints_));
    setText(resultText, resultLine(moves(), par_, bestKnown_));
    setText(lostResultText, resultLine(moves(), par_, bestKnown_));
    setEnabled(undoButton, undoRefusal().empty());
    setEnabled(hintButton, hintRefusal().empty());
    setEnabled(pauseButton, timer && timer->pausable());
}

double RoundTools::secondsUntilDue() const {
    if (undoWanted_) return 0.0;
    if (hint_) return std::max(0.0, hintUntil_ - scene().time());
    return engine::kNothingDue;
}

void RoundTools::onFrame() {
    noteMoves();
    if (!parStarted_) startParSearch();
    settlePar();
    if (undoWanted_) {
        undoWanted_ = false;
        takeBack();
    }
    if (hint_) {
        const GamePlay& round = *gamePlay;
        const bool pressed = engine().pointerHeld() && !pointerWasHeld_;
        if (pressed || scene().time() >= hintUntil_ || round.youWin || round.youLose || round.pause) hideHint();
    }
    pointerWasHeld_ = engine().pointerHeld();
    updateLooks();
}

}  // namespace quartet
