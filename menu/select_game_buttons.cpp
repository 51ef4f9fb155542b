/*
 * Derives the arrows and the pages from the count on every frame, so a changed count shows at the
 * next run.
 */
#include "menu/select_game_buttons.h"

#include "engine/game_object.h"

namespace quartet {

void SelectGameButtons::onFrame() {
    if (butCount == 1) {
        leftButton->setActive(false);
        rightButton->setActive(true);
    } else if (butCount == max) {
        rightButton->setActive(false);
        leftButton->setActive(true);
    } else if (butCount != 0) {
        leftButton->setActive(true);
        rightButton->setActive(true);
    }
    const auto pages = static_cast<std::int32_t>(objects.size());
    // Count 1 shows objects[0]; a count with no page leaves the pages as they were.
    if (butCount >= 1 && butCount <= pages)
        for (std::int32_t page = 0; page < pages; ++page) objects[page]->setActive(page == butCount - 1);
}

}  // namespace quartet
