/*
 * Measures text and paints it into RGBA surfaces with SDL_ttf. The constructor finds the font
 * files and starts the library, but a font is opened only when font() is first asked for its
 * weight. measure() and paint() both get their font there and share the cache of widths in
 * widths_. paint() breaks coloured runs into lines, renders each piece and lays it on the target
 * with compositeOver(). A font failure is logged and clears regularFile_.
 */
#include "text_painter.h"

#include <algorithm>
#include <cstdint>

#include "font_files.h"

namespace engine::sdl {
namespace {

// A stretch of text in one colour. The width is in pixels and stays 0 until the word it belongs to
// is placed on a line.
struct Piece {
    std::string text;
    Color color;
    int width = 0;
};

// The width is the sum of the pieces' widths, spaces between words included; wrapping and
// alignment both rely on that.
struct Line {
    std::vector<Piece> pieces;
    int width = 0;
};

// Clamps to 0..1 and rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128.
std::uint8_t byte(float unit) { return static_cast<std::uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

TextPainter::TextPainter(Log log) : log_(std::move(log)) {
    regularFile_ = findFontFile(false);
    boldFile_ = findFontFile(true);
    if (regularFile_.empty()) {
        log_("text: fontconfig finds no font (DejaVu Sans is in Debian's fonts-dejavu-core); no text is drawn");
        return;
    }
    if (TTF_Init() != 0) {
        log_(std::string("text: cannot start the font library (") + TTF_GetError() + "); no text is drawn");
        regularFile_.clear();
        return;
    }
    // Set only after TTF_Init() succeeded, so that the destructor calls TTF_Quit() just when there
    // is something to match.
    ttfReady_ = true;
}

TextPainter::~TextPainter() {
    // Fonts must be closed while the library is still running, hence before TTF_Quit().
    for (Face& face : faces_)
        if (face.font) TTF_CloseFont(face.font);
    if (ttfReady_) TTF_Quit();
}

// The font stays owned by faces_, and a later call for the same weight at another size resizes
// that same object. Use the pointer before asking again and do not close it. Null means no text
// can be drawn.
TTF_Font* TextPainter::font(int pixelSize, bool bold) {
    if (!available()) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    Face& face = faces_[bold ? 1 : 0];
    if (face.font && face.pixelSize == pixelSize) return face.font;
    // One font a weight, read once and sized as each text asks: a font
    // opened anew for every size would parse the file and make its
    // shaping tables again each time.
    if (!face.font) {
        std::string why;
        if (!readFontFile(bold ? boldFile_ : regularFile_, face.file, why)) {
            log_("text: cannot read the font (" + why + "); no text is drawn");
            regularFile_.clear();
            return nullptr;
        }
        // At 72 dpi a point is a pixel, so the size is the em height in pixels.
        SDL_RWops* bytes = SDL_RWFromConstMem(face.file.data(), static_cast<int>(face.file.size()));
        // The 1 hands the stream to SDL_ttf, which closes it with the font or when opening fails.
        face.font = bytes ? TTF_OpenFontRW(bytes, 1, pixelSize) : nullptr;
    } else if (TTF_SetFontSize(face.font, pixelSize) != 0) {
        // A font that cannot be resized is given up, and the null pointer leads into the failure
        // report below.
        TTF_CloseFont(face.font);
        face.font = nullptr;
    }
    if (!face.font) {
        log_(std::string("text: cannot open the font (") + TTF_GetError() + "); no text is drawn");
        regularFile_.clear();
        return nullptr;
    }
    face.pixelSize = pixelSize;
    return face.font;
}

// Expects `font` to be set to `pixelSize` already. The cache key joins size, weight and text, so
// bold "Hi" at 16 is "16bHi"; the letter marks where the size ends, even if the text begins with
// digits. Returns -1 if the text cannot be measured.
int TextPainter::widthOf(TTF_Font* font, int pixelSize, bool bold, const std::string& text) {
    if (text.empty()) return 0;
    std::string key = std::to_string(pixelSize);
    key += bold ? 'b' : 'r';
    key += text;
    // A new key starts at -1 and is measured at once. A failure is kept as -1 too, so the same
    // text is not tried again.
    const auto [slot, fresh] = widths_.try_emplace(std::move(key), -1);
    if (fresh) {
        int width = 0;
        slot->second = TTF_SizeUTF8(font, text.c_str(), &width, nullptr) == 0 ? width : -1;
    }
    return slot->second;
}

// Treats the text as a single line, without wrapping. If there is no font the outputs are left
// untouched; if only the measuring fails, the height is set and the width is 0.
bool TextPainter::measure(const std::string& text, int pixelSize, bool bold, int& width, int& height) {
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return false;
    height = TTF_FontLineSkip(f);
    width = widthOf(f, std::clamp(pixelSize, kMinPixels, kMaxPixels), bold, text);
    if (width >= 0) return true;
    width = 0;
    return false;
}

// Returns a new surface that the caller must free, or null if there is no font, nothing but white
// space to draw, or no surface to be had. A maxWidth of 0 or less turns wrapping off, leaving only
// the line breaks in the text.
SDL_Surface* TextPainter::paint(const std::vector<TextRun>& runs, Color defaultColor, int pixelSize, int maxWidth,
                                TextAlign align, bool bold) {
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return nullptr;
    const int size = std::clamp(pixelSize, kMinPixels, kMaxPixels);
    // Words recur (in other labels, in the same label painted again): each
    // is measured once per size.
    auto widthOf = [&](const std::string& text) { return std::max(0, this->widthOf(f, size, bold, text)); };

    // Greedy lines: a word (the text between spaces, even across colour
    // runs) moves to the next line when it would pass the width.
    std::vector<Line> lines(1);
    // The word being gathered, in one piece per colour, and the spaces waiting before it. Neither
    // joins a line until placeWord() knows whether the word fits.
    std::vector<Piece> word;
    std::string spaces;
    auto placeWord = [&] {
        if (word.empty()) return;
        int wordWidth = 0;
        for (Piece& p : word) wordWidth += p.width = widthOf(p.text);
        const int spaceWidth = widthOf(spaces);
        Line* line = &lines.back();
        // With maxWidth 100, a line of 60, a space of 5 and a word of 40 make 105, so the word
        // starts a new line and the space is dropped. An empty line never wraps, so a word wider
        // than maxWidth gets a line to itself and sticks out.
        if (maxWidth > 0 && !line->pieces.empty() && line->width + spaceWidth + wordWidth > maxWidth) {
            lines.emplace_back();
            line = &lines.back();
        } else if (!line->pieces.empty() && !spaces.empty()) {
            line->pieces.push_back({spaces, word.front().color, spaceWidth});
            line->width += spaceWidth;
        }
        for (Piece& p : word) line->pieces.push_back(std::move(p));
        line->width += wordWidth;
        word.clear();
        spaces.clear();
    };
    for (const TextRun& run : runs) {
        const Color color = run.color.value_or(defaultColor);
        for (char c : run.text) {
            if (c == '\n') {
                placeWord();
                spaces.clear();
                lines.emplace_back();
            } else if (c == ' ' || c == '\t') {
                placeWord();
                spaces += ' ';
            } else {
                // A change of colour starts a new piece, not a new word. Going byte by byte is
                // fine for UTF-8, where no byte of a longer character equals a space, tab or
                // newline.
                if (word.empty() || !(word.back().color == color)) word.push_back({std::string(), color, 0});
                word.back().text += c;
            }
        }
    }
    // The last word has no space or newline after it to place it.
    placeWord();

    int width = 1;
    for (const Line& line : lines) width = std::max(width, line.width);
    const int lineSkip = TTF_FontLineSkip(f);
    const int height = std::max(1, lineSkip * static_cast<int>(lines.size()));
    bool any = false;
    for (const Line& line : lines) any = any || !line.pieces.empty();
    if (!any) return nullptr;

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) return nullptr;
    SDL_FillRect(target, nullptr, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // Lines are aligned within the widest line, not within maxWidth: in a width of 100, a
        // centred line of 60 starts at 20.
        int x = align == TextAlign::Left ? 0 : align == TextAlign::Right ? width - line.width : (width - line.width) / 2;
        const int y = static_cast<int>(i) * lineSkip;
        for (const Piece& piece : line.pieces) {
            // The ink is opaque because compositeOver() applies the colour's alpha; giving it here
            // as well would count it twice.
            const SDL_Color ink{byte(piece.color.r), byte(piece.color.g), byte(piece.color.b), 255};
            if (SDL_Surface* drawn = TTF_RenderUTF8_Blended(f, piece.text.c_str(), ink)) {
                if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0)) {
                    compositeOver(target, rgba, x, y, piece.color.a);
                    SDL_FreeSurface(rgba);
                }
                SDL_FreeSurface(drawn);
            }
            x += piece.width;
        }
    }
    return target;
}

// Lays `source` over `target` at (x, y), with both in RGBA32 and straight alpha, as the code reads
// four bytes a pixel.
void compositeOver(SDL_Surface* target, SDL_Surface* source, int x, int y, float opacity) {
    SDL_LockSurface(target);
    SDL_LockSurface(source);
    // Clips the source to the target: at x = -3 the first three columns are skipped, and what
    // passes the right or bottom edge is cut off.
    const int x0 = std::max(0, -x), y0 = std::max(0, -y);
    const int x1 = std::min(source->w, target->w - x), y1 = std::min(source->h, target->h - y);
    for (int sy = y0; sy < y1; ++sy) {
        const auto* from = static_cast<const std::uint8_t*>(source->pixels) + sy * source->pitch;
        auto* to = static_cast<std::uint8_t*>(target->pixels) + (sy + y) * target->pitch;
        for (int sx = x0; sx < x1; ++sx) {
            const std::uint8_t* s = from + sx * 4;
            std::uint8_t* d = to + (sx + x) * 4;
            const float sa = s[3] / 255.0f * opacity;
            if (sa <= 0.0f) continue;
            if (d[3] == 0) {
                // Over nothing: the source as it is (what the blend below gives, sooner).
                d[0] = s[0], d[1] = s[1], d[2] = s[2];
                d[3] = byte(sa);
                continue;
            }
            const float da = d[3] / 255.0f;
            // Straight alpha means the weighted colours must be divided by the new alpha. White at
            // about half over black at about half gives an alpha of 0.75 and a channel of 0.5 /
            // 0.75, about 170. The divisor cannot be zero, since sa is above zero here.
            const float outA = sa + da * (1.0f - sa);
            for (int c = 0; c < 3; ++c)
                d[c] = byte((s[c] / 255.0f * sa + d[c] / 255.0f * da * (1.0f - sa)) / outA);
            d[3] = byte(outA);
        }
    }
    SDL_UnlockSurface(source);
    SDL_UnlockSurface(target);
}

}  // namespace engine::sdl
