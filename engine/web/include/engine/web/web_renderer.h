#pragma once

#include <string>
#include <vector>

#include "engine/draw_list.h"

namespace engine::web {

// Draws the engine's frames onto the page's canvas with Canvas 2D. A frame is
// packed into one buffer of numbers (and the bytes of its texts) and handed
// to the page in a single call; a frame equal to the one on the canvas is
// not drawn again, so a still screen costs no drawing. Main-thread only.
class WebRenderer : public Renderer {
public:
    void render(const DrawList& frame) override;

    // A short line drawn over the frame (empty: none).
    void setNotice(std::string text) { notice_ = std::move(text); }
    // The canvas was resized or cleared: the next frame is drawn whatever it holds.
    void invalidate() { drawnValid_ = false; }

    // Frames handed to the page so far, and frames skipped as unchanged.
    long framesDrawn() const { return framesDrawn_; }
    long framesSkipped() const { return framesSkipped_; }

    // What a frame packs into (exposed for tests of the packing).
    struct Packed {
        std::vector<float> numbers;
        std::string text;
        bool operator==(const Packed&) const = default;
    };
    static void pack(const DrawList& frame, const std::string& notice, Packed& out);

private:
    std::string notice_;
    Packed packed_;
    Packed drawn_;
    bool drawnValid_ = false;
    long framesDrawn_ = 0;
    long framesSkipped_ = 0;
};

}  // namespace engine::web
