#pragma once

#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "game/drag_demo.h"

namespace quartet {

// Plays a DragScript on drawn balls in "How to play": each ball lifts,
// glides along its route cell by cell and is set down, the route's marks
// shown while it moves; the solved board rests a moment, its group lit as
// in a round, and it starts
// again. It runs only while its step is on screen, starting from the top
// each time the step is shown, and asks for frames only while a ball
// glides. With less motion asked for nothing moves: the balls stand where
// they start and every route is drawn at once, to where it ends.
class DragDemoPlayer final : public engine::Behaviour {
public:
    demo::DragScript script;
    std::vector<engine::ObjectRef> balls;                // per ball of the script's board
    std::vector<std::vector<engine::ObjectRef>> marks;  // per move: the marks along its route
    engine::ObjectRef glow;  // lit round the group while the solved corner rests
    // Canvas place of grid column 0, row 0 (under the balls' parent), and
    // the distance from one cell to the next.
    engine::Vec2 corner;
    float pitch = 100.0f;
    int restingOrder = 0;  // a ball's draw order; a held one is drawn above the others
    bool still = false;

    void onFrame() override;
    double secondsUntilDue() const override;
    // Seconds into the loop the picture shows.
    double seconds() const { return age_; }
    // Where a grid place (column, row) is drawn.
    engine::Vec2 canvasPlace(engine::Vec2 grid) const { return {corner.x + grid.x * pitch, corner.y - grid.y * pitch}; }

private:
    void show();

    double age_ = 0.0;
    std::uint64_t lastFrame_ = 0;
    bool ranBefore_ = false;
    bool shownStill_ = false;
};

}  // namespace quartet
