#pragma once

#include <string>

namespace quartet {

// The moves line of a finished round: "14 moves · par 12" once the board's
// par is proven, "14 moves · best known 13" when its search stopped short,
// "14 moves" while nothing is known. `par` and `bestKnown` are 0 when unknown.
std::string resultLine(int moves, int par, int bestKnown);

}  // namespace quartet
