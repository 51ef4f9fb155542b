// What each behaviour of the game scene shows to tools, field by field under
// the names it has in code. Kept apart from the behaviours' logic: these only
// read, and a field added to a behaviour is added here too.
#include <string>

#include "engine/field_sink.h"
#include "game/correct_pos.h"
#include "game/daily_round.h"
#include "game/game_modes.h"
#include "game/game_play.h"
#include "game/move.h"
#include "game/panel_detect.h"
#include "game/panel_manager.h"
#include "game/round_tools.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "game/timer.h"

namespace quartet {
namespace {

// There is no default case, so a compiler can warn about a colour left out here; a value outside
// the enum falls through to "?".
const char* colorName(Colors color) {
    switch (color) {
        case Colors::Blue: return "Blue";
        case Colors::Cream: return "Cream";
        case Colors::Yellow: return "Yellow";
        case Colors::Orange: return "Orange";
        case Colors::Deafult: return "Deafult";
    }
    return "?";
}

}  // namespace

// onmousedown is the flag PanelDetect tests before pulling and clears on a cancel area, so a tool
// can watch a hold end here.
void Move::inspect(engine::FieldSink& out) const {
    out.text("color", colorName(color));
    out.integer("number", number);
    out.boolean("onmousedown", onmousedown);
}

void PanelDetect::inspect(engine::FieldSink& out) const {
    out.text("color", colorName(color));
    out.boolean("isMove", isMove);
}

void CorrectPos::inspect(engine::FieldSink& out) const {
    out.integer("Group", Group);
    out.integer("Panel", Panel);
}

// currentBall may be a ball the pointer merely passed over; read it together with that ball's
// onmousedown to tell whether a drag is going on.
void PanelManager::inspect(engine::FieldSink& out) const {
    out.object("currentBall", currentBall);
    out.number("moveSpeed", moveSpeed);
}

// timeStamp and timeLeft come from calls made at the moment of reading, while the rest are stored
// fields. A hint adds its cost to timespend, so that value can jump between two reads.
void Timer::inspect(engine::FieldSink& out) const {
    out.boolean("usingTimer", usingTimer);
    out.number("timespend", timespend);
    out.boolean("timer", timer);
    out.number("timeStamp", timeStamp());
    out.number("timeLeft", timeLeft());
}

void RoundTools::inspect(engine::FieldSink& out) const {
    out.integer("moves", moves());
    out.integer("hints", hints());
    out.integer("par", par());
    // Tells only whether a hint is up, not its ball or route.
    out.boolean("hintShown", hintShown().has_value());
}

// The published names drop the trailing underscore of the private fields.
void DailyRound::inspect(engine::FieldSink& out) const {
    out.boolean("daily", daily_);
    out.boolean("practice", practice_);
    out.boolean("finished", finished_);
}

void GamePlay::inspect(engine::FieldSink& out) const {
    const int mode = static_cast<int>(gameType);
    // The mode is used as an index, so it is checked against both ends of the table first; a value
    // outside gives "?" instead of a read past the array.
    out.text("gameType", mode >= 0 && mode < kModeCount ? kGameModes[mode].name : "?");
    out.boolean("correct", correct);
    out.boolean("correct1", correct1);
    out.boolean("correct2", correct2);
    out.boolean("correct3", correct3);
    out.boolean("pause", pause);
    out.boolean("youWin", youWin);
    out.boolean("youLose", youLose);
    out.boolean("revard", revard);
    out.boolean("noInternet", noInternet);
    out.boolean("practice", practice);
    out.boolean("youWinShowAd", youWinShowAd);
    out.boolean("youLoseShowAd", youLoseShowAd);
    // The round's tools keep the counts; 0 where the scene has none.
    const engine::GameObject* toolsObject = scene().find("RoundTools");
    // Either the object or its component may be absent, and both cases end as a null pointer that
    // the three lines below test.
    const RoundTools* tools = toolsObject ? toolsObject->get<RoundTools>() : nullptr;
    out.integer("moves", tools ? tools->moves() : 0);
    out.integer("hints", tools ? tools->hints() : 0);
    out.integer("par", tools ? tools->par() : 0);
    // The slot record and the spawned balls, as "ABCDBalls[g].abcdBalls[p]".
    for (int g = 0; g < 4; ++g)
        for (int p = 0; p < 4; ++p)
            out.object("ABCDBalls[" + std::to_string(g) + "].abcdBalls[" + std::to_string(p) + "]",
                       ABCDBalls[g].abcdBalls[p]);
    // Both indices count from 0, so the names run from theBalls[0].balls[0] to
    // theBalls[3].balls[3]. RoundTools takes its list of balls from this same array.
    for (int g = 0; g < 4; ++g)
        for (int p = 0; p < 4; ++p)
            out.object("theBalls[" + std::to_string(g) + "].balls[" + std::to_string(p) + "]", theBalls[g].balls[p]);
}

}  // namespace quartet
