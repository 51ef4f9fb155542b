/*
 * Sets up a round, judges the board on each frame and keeps the best time. Setup moves cells to
 * random places within their group in the modes that shuffle, and puts sixteen balls on random
 * free cells. On each frame applyRules writes one flag per group, and decideOutcome reads those
 * flags with youLose and pause to set the win state, the clock and the labels. A win passes on to
 * recordStep, and the frame ends with the record display.
 */
#include "game/game_play.h"

#include <array>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/correct_pos.h"
#include "game/game_modes.h"
#include "game/move.h"
#include "game/panel_manager.h"
#include "game/solution_rules.h"
#include "game/time_util.h"
#include "game/visibility.h"
#include "game/timer.h"
#include "services/stored_keys.h"
#include "services/time_limits.h"

namespace quartet {
namespace {

void setText(const engine::ComponentRef<engine::TextLabel>& label, std::string text) {
    if (label) label->text = std::move(text);
}

}  // namespace

// --- setup -----------------------------------------------------------------

void GamePlay::onCreate() {
    // Modes whose cells stay put make no draws here. In the others each call uses up one place of
    // its group, so the last cell of a group gets whichever place remains.
    if (!modeOf(gameType).shufflesCells) return;
    Aa(); Ab(); Ac(); Ad();
    Ba(); Bb(); Bc(); Bd();
    Ca(); Cb(); Cc(); Cd();
    Da(); Db(); Dc(); Dd();
}

void GamePlay::onStart() {
    // The order of these calls is part of the result: each ball draws among the cells the earlier
    // ones left free, so another order deals another board from the same random sequence.
    YellowBall1(); YellowBall2(); YellowBall3(); YellowBall4();
    GreenBall1(); GreenBall2(); GreenBall3(); GreenBall4();
    BlueBall1(); BlueBall2(); BlueBall3(); BlueBall4();
    OrangeBall1(); OrangeBall2(); OrangeBall3(); OrangeBall4();
}

void GamePlay::shuffleCell(int group, int panel) {
    std::array<engine::ObjectRef, 4>& places = abcds[group].abcds;
    // Draw until a free place turns up. Remembering the places already found
    // empty does not change the draws, but stops a scene with too few places
    // from drawing for ever.
    std::array<bool, 4> triedEmpty{};
    int emptyCount = 0;
    int k = 0;
    for (;;) {
        k = engine().random().range(0, 4);
        if (places[k]) break;
        // An empty place is counted the first time it is drawn. Counting repeats would let
        // emptyCount reach 4 while a place is still free.
        if (!triedEmpty[k]) {
            triedEmpty[k] = true;
            if (++emptyCount == 4) {
                engine().logError("GamePlay: group " + std::to_string(group) +
                                  " has no shuffle place left for its cell " + std::to_string(panel) +
                                  "; the cell stays where it is");
                return;
            }
        }
    }
    engine::GameObject& cell = *ABCD[group].abcd[panel];
    cell.setPosition(places[k]->position());
    // The slot area now reports the place instead of the cell's own panel: cell 0 that draws k = 2
    // reports 2 from here on.
    if (CorrectPos* slot = cell.findInChildren<CorrectPos>()) slot->Panel = k;
    // Taking the place out of the set keeps a later cell of the group from landing on the same
    // spot.
    places[k].reset();
}

void GamePlay::spawnBall(int templateList, int templateIndex) {
    // As in the shuffle: the same draws as an unbounded search, ended once
    // every cell has been found taken.
    std::array<bool, 16> triedTaken{};
    int takenCount = 0;
    int g = 0;
    int p = 0;
    for (;;) {
        g = engine().random().range(0, 4);
        p = engine().random().range(0, 4);
        if (!theBalls[g].balls[p]) break;
        // The flag of a cell is g * 4 + p, so group 2, panel 3 is flag 11. As each taken cell
        // counts once, 16 means the whole board is full.
        if (!triedTaken[g * 4 + p]) {
            triedTaken[g * 4 + p] = true;
            if (++takenCount == 16) {
                engine().logError("GamePlay: no free cell left for ball " + std::to_string(templateIndex) +
                                  " of template list " + std::to_string(templateList) + "; it is not spawned");
                return;
            }
        }
    }
    const engine::ObjectRef& source = InstBalls[templateList].InstBall[templateIndex];
    // Read from the cell itself, so the ball lands where the cell stands now, shuffled or not.
    // Only the depth comes from the template.
    const engine::Vec3 cell = ABCD[g].abcd[p]->position();
    const float depth = source ? source->position().z : 0.0f;
    // Filling this entry is also what marks the cell as taken for the next draws.
    theBalls[g].balls[p] = scene().spawn(source, {cell.x, cell.y, depth});
}

void GamePlay::Aa() { shuffleCell(0, 0); }
void GamePlay::Ab() { shuffleCell(0, 1); }
void GamePlay::Ac() { shuffleCell(0, 2); }
void GamePlay::Ad() { shuffleCell(0, 3); }
void GamePlay::Ba() { shuffleCell(1, 0); }
void GamePlay::Bb() { shuffleCell(1, 1); }
void GamePlay::Bc() { shuffleCell(1, 2); }
void GamePlay::Bd() { shuffleCell(1, 3); }
void GamePlay::Ca() { shuffleCell(2, 0); }
void GamePlay::Cb() { shuffleCell(2, 1); }
void GamePlay::Cc() { shuffleCell(2, 2); }
void GamePlay::Cd() { shuffleCell(2, 3); }
void GamePlay::Da() { shuffleCell(3, 0); }
void GamePlay::Db() { shuffleCell(3, 1); }
void GamePlay::Dc() { shuffleCell(3, 2); }
void GamePlay::Dd() { shuffleCell(3, 3); }

// The first number is the colour's list in InstBalls, which does not follow the spawning order:
// yellow is 2, green 0, blue 1, orange 3.
void GamePlay::YellowBall1() { spawnBall(2, 0); }
void GamePlay::YellowBall2() { spawnBall(2, 1); }
void GamePlay::YellowBall3() { spawnBall(2, 2); }
void GamePlay::YellowBall4() { spawnBall(2, 3); }
void GamePlay::GreenBall1() { spawnBall(0, 0); }
void GamePlay::GreenBall2() { spawnBall(0, 1); }
void GamePlay::GreenBall3() { spawnBall(0, 2); }
void GamePlay::GreenBall4() { spawnBall(0, 3); }
void GamePlay::BlueBall1() { spawnBall(1, 0); }
void GamePlay::BlueBall2() { spawnBall(1, 1); }
void GamePlay::BlueBall3() { spawnBall(1, 2); }
void GamePlay::BlueBall4() { spawnBall(1, 3); }
void GamePlay::OrangeBall1() { spawnBall(3, 0); }
void GamePlay::OrangeBall2() { spawnBall(3, 1); }
void GamePlay::OrangeBall3() { spawnBall(3, 2); }
void GamePlay::OrangeBall4() { spawnBall(3, 3); }

// --- every frame -------------------------------------------------------------

void GamePlay::onFrame() {
    // The flags have to be fresh before the outcome is decided, or a win would be judged on the
    // previous frame's board.
    applyRules();
    decideOutcome();
}

void GamePlay::applyRules() {
    correct = groupMeetsRule(gameType, 0, ABCDBalls[0], ABCD[0]);
    correct1 = groupMeetsRule(gameType, 1, ABCDBalls[1], ABCD[1]);
    correct2 = groupMeetsRule(gameType, 2, ABCDBalls[2], ABCD[2]);
    correct3 = groupMeetsRule(gameType, 3, ABCDBalls[3], ABCD[3]);
}

// Keeps a round from being won while the current ball is still held over a solving position; the
// win waits for its release. No current ball, or one without a Move, counts as not held.
bool GamePlay::currentBallHeld() const {
    const engine::ObjectRef& ball = panelManager->currentBall;
    if (!ball) return false;
    const Move* move = ball->get<Move>();
    return move && move->onmousedown;
}

void GamePlay::decideOutcome() {
    Timer& clock = *timer;
    // The board is looked at first: a solved board wins in any state of the round.
    if (correct && correct1 && correct2 && correct3 && !currentBallHeld()) {
        clock.usingTimer = false;
        youWin = true;
        setShown(youWinText, true);
        setShown(clock.TimeText, false);
        // This branch runs again on each frame the board stays solved, so the flag limits the
        // callback to the first of them.
        if (!youWinShowAd) {
            if (ads) ads();
            youWinShowAd = true;
        }
        recordStep();
    } else if (youLose) {
        youWin = false;
        setShown(youWinText, false);
    } else if (!pause) {
        // Reached when the round is unsolved, not lost and not paused. It also takes back a win
        // once the board is no longer solved. On a paused, unsolved frame no branch runs, so the
        // clock and labels keep their state.
        clock.usingTimer = true;
        youWin = false;
        setShown(youWinText, false);
        setShown(clock.TimeText, true);
    }

    if (youLose) {
        // Offline, the connectivity watch owns the loss message.
        if (!noInternet) setShown(youLoseText, true);
        if (!youLoseShowAd) {
            if (ads) ads();
            youLoseShowAd = true;
        }
    } else {
        setShown(youLoseText, false);
    }

    recordDisplay();
}

// --- records -----------------------------------------------------------------

void GamePlay::recordStep() {
    // Practice rounds leave before the store is touched, so they neither set nor beat a record.
    if (practice) return;
    engine::KeyValueStore& store = engine().store();
    const int limit = keys::readLimit(store);
    const auto key = recordKey(gameType, limit);
    if (!key) return;
    const float t = timer->timespend;
    const float best = bestTime(*key, limit);
    // Zero means no record yet, so the first win counts whatever its time. With best 42 and t 40
    // the win is saved; on the next frame best reads 40, and with t still 40 neither branch runs,
    // so the new record label stays up.
    if (best == 0.0f || t < best) {
        keys::lowerBestTime(store, *key, limit, t);
        // Another copy of the game on the same store may have saved a better
        // time meanwhile: it stays, and this win is no record.
        if (const float kept = bestTime(*key, limit); kept != 0.0f && kept < t) {
            setShown(newRecordText, false);
            return;
        }
        setShown(newRecordText, true);
        setText(newRecordText, "<color=#1ABFDF>New Record</color> <color=#EEC500>" + TimeUtil::SecondsToHMS(t) +
                                   "</color>");
        setText(recordText, TimeUtil::SecondsToHMS(t));
    } else if (t > best) {
        setShown(newRecordText, false);
    }
}

float GamePlay::bestTime(const std::string& key, int limit) {
    engine::KeyValueStore& store = engine().store();
    const float best = keys::readBestTime(store, key, limit);
    // Say once per round which stored time is no time a round can take.
    if (best == 0.0f && store.getFloat(key) != 0.0f && reportedBestTimes_.insert(key).second)
        engine().logError("GamePlay: the best time stored under \"" + key + "\" (" + std::to_string(store.getFloat(key)) +
                          " s) is no time a round of " + std::to_string(limit) +
                          " s can take; it counts as no record until a win replaces it");
    return best;
}

void GamePlay::recordDisplay() {
    engine::KeyValueStore& store = engine().store();
    // The store is read at each use: a record written this frame shows at once.
    for (const TimeLimit& entry : kTimeLimits) {
        // Entries without a caption are passed over here; the thirty-second limit has its own
        // branch below, with its own label object.
        if (entry.hudCaption.empty() || keys::readLimit(store) != entry.seconds) continue;
        setText(recordText, TimeUtil::SecondsToHMS(bestTime(*recordKey(gameType, entry.seconds), entry.seconds)));
        setText(TimeMin, std::string(entry.hudCaption));
        setShown(timeMin, true);
        setShown(proTimeMin, false);
    }
    const bool thirtySeconds = keys::readLimit(store) == keys::kThirtySecondLimit;
    if (thirtySeconds) {
        setText(recordText, TimeUtil::SecondsToHMS(
                                bestTime(*recordKey(gameType, keys::kThirtySecondLimit), keys::kThirtySecondLimit)));
        setShown(timeMin, false);
        setShown(proTimeMin, true);
    }
    // Both lists are set on each call with opposite values, so a change of limit swaps the two
    // sets of objects without further bookkeeping.
    for (const engine::ObjectRef& object : time30sec) setShown(object, thirtySeconds);
    for (const engine::ObjectRef& object : timeNo30sec) setShown(object, !thirtySeconds);
}

}  // namespace quartet
