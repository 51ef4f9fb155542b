#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/color_tags.h"
#include "engine/sdl/log.h"
#include "engine/ui.h"

namespace engine::sdl {

// Lays out and paints text with SDL2_ttf in the font fontconfig finds for
// DejaVu Sans (else the system's sans-serif). When there is none it says so
// once and paints nothing.
class TextPainter {
public:
    static constexpr int kMinPixels = 4;
    static constexpr int kMaxPixels = 512;

    explicit TextPainter(Log log);
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;
    ~TextPainter();

    bool available() const { return !regularFile_.empty(); }

    // The runs in lines no wider than `maxWidth` pixels (breaking at spaces;
    // 0 breaks only at newlines), each line aligned, in a new RGBA surface
    // with straight alpha. A run without a colour takes `defaultColor`.
    // Null when there is nothing to paint. The caller frees it.
    SDL_Surface* paint(const std::vector<TextRun>& runs, Color defaultColor, int pixelSize, int maxWidth,
                       TextAlign align, bool bold);
    // Width and height of one line of text; false without a font.
    bool measure(const std::string& text, int pixelSize, bool bold, int& width, int& height);

private:
    TTF_Font* font(int pixelSize, bool bold);
    // One line's width in pixels, measured once per text, size and weight; -1 if it cannot be.
    int widthOf(TTF_Font* font, int pixelSize, bool bold, const std::string& text);

    Log log_;
    bool ttfReady_ = false;
    std::string regularFile_, boldFile_;
    struct Face {
        std::vector<char> file;  // the font file's bytes: the font reads from them
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    Face faces_[2];  // regular, bold
    std::unordered_map<std::string, int> widths_;
};

// Draws `source` over `target` at (x, y) with straight-alpha "over"
// compositing, its alpha scaled by `opacity`. Both surfaces are RGBA32.
void compositeOver(SDL_Surface* target, SDL_Surface* source, int x, int y, float opacity);

}  // namespace engine::sdl
