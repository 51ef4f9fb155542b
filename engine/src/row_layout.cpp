/*
 * Spaces the active items evenly along x, centred on local zero.
 */
#include "engine/row_layout.h"

#include "engine/game_object.h"

namespace engine {

void RowLayout::arrange() {
    int shown = 0;
    for (const ObjectRef& item : items)
        if (item && item->activeSelf()) ++shown;
    int index = 0;
    for (const ObjectRef& item : items) {
        if (!item || !item->activeSelf()) continue;
        const Vec3 at = item->localPosition();
        // Three active items at pitch 2 land at -2, 0 and 2.
        item->setLocalPosition({(index - (shown - 1) * 0.5f) * pitch, at.y, at.z});
        ++index;
    }
}

}  // namespace engine
