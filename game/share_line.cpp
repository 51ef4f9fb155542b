/*
 * Builds the text of a daily round's result in one pass: a line of facts, a newline, then a row of
 * four squares.
 */
#include "game/share_line.h"

#include "game/time_util.h"

namespace quartet {
namespace {

const char* const kGroupSquares[] = {"\U0001F7E6", "\U0001F7E8", "\U0001F7E7", "\U0001F7E9"};
const char* const kUnfinishedSquare = "\u2B1B";
const char* const kDot = " \u00B7 ";

}  // namespace

std::string dailyShareText(const CalendarDate& date, const std::string& modeTitle, const DailyFinish& finish,
                           const std::vector<int>& groupsInFinishingOrder, int bestKnownMoves) {
    std::string text = "Quartet daily " + isoDate(date) + kDot + modeTitle + kDot;
    text += finish.won ? TimeUtil::SecondsToHMS(finish.seconds) : std::string("Time's up");
    text += kDot + std::to_string(finish.moves) + (finish.moves == 1 ? " move" : " moves");
    // A proven par goes before the best known count, and with both at 0 the line ends after the
    // moves.
    if (finish.par > 0)
        text += " (par " + std::to_string(finish.par) + ")";
    else if (bestKnownMoves > 0)
        text += " (best known " + std::to_string(bestKnownMoves) + ")";
    text += "\n";
    bool shown[4] = {};
    int squares = 0;
    // Groups outside 0 to 3 and repeats are skipped, so the row never exceeds four squares: the
    // order 2, 0 gives orange, blue and two black.
    for (int group : groupsInFinishingOrder) {
        if (group < 0 || group > 3 || shown[group]) continue;
        shown[group] = true;
        text += kGroupSquares[group];
        ++squares;
    }
    for (; squares < 4; ++squares) text += kUnfinishedSquare;
    return text;
}

}  // namespace quartet
