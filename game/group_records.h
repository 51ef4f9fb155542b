#pragma once

#include <array>
#include <vector>

#include "engine/object_ref.h"

// Plain records of scene-object references, filled by the scene as values
// inside GamePlay. Entries are indexed by panel (0..3, a..d) or template.
namespace quartet {

// The four cells of one group. Empty until the scene supplies its list.
struct Positions {
    std::vector<engine::ObjectRef> abcd;
};

// The places the group's cells take in the cell shuffle; an entry is emptied
// once a cell has taken it.
struct ABCDs {
    std::array<engine::ObjectRef, 4> abcds;
};

// The slot record of one group: entry p holds the ball resting in the slot
// area with panel p, or is empty.
struct Balls {
    std::array<engine::ObjectRef, 4> abcdBalls;
};

// The balls spawned onto the group's cells, by panel.
struct TheBalls {
    std::array<engine::ObjectRef, 4> balls;
};

// Four ball templates.
struct InstantiateBalls {
    std::array<engine::ObjectRef, 4> InstBall;
};

}  // namespace quartet
