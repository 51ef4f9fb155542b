/*
 * Keeps one step number and redraws pages, dots, arrows and counter from it: paging and reopening
 * only change the number, then call the same redraw. onFrame notices a reopening by a gap in the
 * engine's frame numbers between two of its own runs.
 */
#include "menu/how_to_pages.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace quartet {

std::string HowToPages::counterText(int step) {
    return "Step " + std::to_string(step) + " of " + std::to_string(kSteps);
}

void HowToPages::Previous() {
    // Held at 1 here too, so a call made while the arrow is switched off cannot leave the range.
    step_ = std::max(step_ - 1, 1);
    show();
}

void HowToPages::Next() {
    step_ = std::min(step_ + 1, kSteps);
    show();
}

void HowToPages::onFrame() {
    // A frame skipped since the last run means the pop-up was closed and is
    // open again: it starts over at the first step.
    const std::uint64_t frame = engine().frameCount();
    if (!ranBefore_ || frame != lastFrame_ + 1) {
        step_ = 1;
        show();
    }
    ranBefore_ = true;
    lastFrame_ = frame;
}

void HowToPages::show() {
    for (int i = 0; i < kSteps; ++i) {
        // setActive is called only on a page whose state is wrong, so redrawing the same step
        // leaves the pages untouched.
        if (engine::GameObject* page = steps[i].get(); page && page->activeSelf() != (i + 1 == step_))
            page->setActive(i + 1 == step_);
        if (engine::ShapeVisual* dot = dots[i].get()) {
            const bool lit = i + 1 == step_;
            dot->fill = lit ? dotLit : dotDim;
            const float size = lit ? dotLitSize : dotDimSize;
            dot->size = {size, size};
        }
    }
    if (previous) previous->interactable = step_ > 1;
    if (next) next->interactable = step_ < kSteps;
    if (counter) counter->text = counterText(step_);
}

}  // namespace quartet
