#pragma once

#include "engine/game_object.h"

namespace quartet::scenes {

// The pointer areas of a cell, and of a ball resting on one (so the ball
// takes the pointer wherever its cell would): the tile, and at each of the
// tile's corners a small square out to the grid's corner point, where it
// meets the squares of the three other cells around that point.
void addCellPointerAreas(engine::GameObject& object);

}  // namespace quartet::scenes
