#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/object_ref.h"

namespace engine {

// Keeps a row of canvas objects evenly spaced around the row's middle,
// counting only the active ones, so a hidden control leaves no hole: every
// frame, the i-th active item of n is placed at x = (i - (n - 1) / 2) * pitch
// (its own y and depth kept), under their shared parent.
class RowLayout final : public Behaviour {
public:
    std::vector<ObjectRef> items;  // left to right
    float pitch = 100.0f;          // canvas units, centre to centre

    void onFrame() override { arrange(); }
    // Rearranges only when an item is shown or hidden, which some other work does.
    double secondsUntilDue() const override { return kNothingDue; }
    void arrange();
};

}  // namespace engine
