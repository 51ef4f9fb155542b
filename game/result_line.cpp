#include "game/result_line.h"

namespace quartet {

std::string resultLine(int moves, int par, int bestKnown) {
    std::string line = std::to_string(moves) + (moves == 1 ? " move" : " moves");
    // Only a proven minimum is called par.
    if (par > 0) line += " \u00B7 par " + std::to_string(par);
    else if (bestKnown > 0) line += " \u00B7 best known " + std::to_string(bestKnown);
    return line;
}

}  // namespace quartet
