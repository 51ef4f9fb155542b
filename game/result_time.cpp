/*
 * Formats the timer's seconds once the round is won and puts them on two labels, writing a label
 * only when it is linked and its text differs.
 */
#include "game/result_time.h"

#include <string>

#include "game/game_play.h"
#include "game/time_util.h"
#include "game/timer.h"

namespace quartet {
namespace {

void write(const engine::ComponentRef<engine::TextLabel>& label, const std::string& text) {
    if (label && label->text != text) label->text = text;
}

}  // namespace

void ResultTime::onFrame() {
    if (!gamePlay || !timer || !gamePlay->youWin) return;
    const std::string time = TimeUtil::SecondsToHMS(timer->timespend);
    write(cardText, "Time " + time);
    write(boxText, time);
}

}  // namespace quartet
