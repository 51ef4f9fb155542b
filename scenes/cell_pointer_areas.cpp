#include "scenes/cell_pointer_areas.h"

#include "engine/areas.h"
#include "scenes/layout.h"

namespace quartet::scenes {

void addCellPointerAreas(engine::GameObject& object) {
    // The tile first: whoever asks an object for its pointer area gets the tile.
    object.add<engine::PointerArea>(engine::Shape2D::box(layout::kCellPointerSize, layout::kCellPointerSize));
    const float reach = layout::kCellCornerReach;
    const float out = (layout::kCellPointerSize + reach) * 0.5f;
    for (const float x : {-out, out})
        for (const float y : {-out, out}) {
            engine::Shape2D corner = engine::Shape2D::box(reach, reach);
            corner.offset = {x, y};
            object.add<engine::PointerArea>(corner);
        }
}

}  // namespace quartet::scenes
