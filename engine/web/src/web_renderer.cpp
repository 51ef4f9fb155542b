/*
 * Packs each frame into flat buffers and hands them to the page only if they differ from the last
 * frame drawn.
 */
#include "engine/web/web_renderer.h"

#include <utility>

#include "browser_calls.h"

namespace engine::web {

void WebRenderer::render(const DrawList& frame) {
    pack(frame, notice_, packed_);
    if (drawnValid_ && packed_ == drawn_) {
        ++framesSkipped_;
        return;
    }
    qw_render(packed_.numbers.data(), static_cast<int>(packed_.numbers.size()), packed_.text.data(),
              static_cast<int>(packed_.text.size()));
    // Swapping keeps this frame for the next comparison and gives pack the older buffers to clear
    // and refill.
    std::swap(drawn_, packed_);
    drawnValid_ = true;
    ++framesDrawn_;
}

}  // namespace engine::web
