#pragma once

// The board reader lives with the game, whose hint reads the board too; the
// bot's code keeps its own names for it.
#include "game/board_reader.h"

namespace quartet::bot {
using quartet::readBoard;
using quartet::SceneBoard;
}  // namespace quartet::bot
