#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw_list.h"
#include "engine/sdl/log.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine::sdl {

class TextPainter;

// Pixels of the window, from the top-left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Draws the engine's frames with an SDL_Renderer (any back end, including a
// software renderer on a plain surface). Every distinct shape look and every
// distinct text is painted once into a texture and copied after that:
// painting circles afresh each frame costs several times more. Textures not
// used for a while are dropped.
//
// Draws on change: a frame equal to the one on screen draws nothing, and
// where the picture persists between frames (the software renderer draws
// into the window's own surface) only the rectangles around the items that
// changed are drawn again; other renderers draw changed frames whole. The
// caller presents after any overlay of its own. Main-thread only.
class SdlRenderer : public Renderer {
public:
    // Frames a texture may go unused before it is dropped.
    static constexpr std::uint64_t kUnusedFramesKept = 120;
    // Glyphs on shapes: their height as a share of the shape's, and the widest they may be.
    static constexpr float kGlyphHeightShare = 0.5f;
    static constexpr float kGlyphWidthShare = 0.8f;
    // More changed rectangles than this in one frame are drawn as one around them all.
    static constexpr std::size_t kMostChangedRects = 8;

    // `renderer` must outlive this object.
    SdlRenderer(SDL_Renderer* renderer, Log log);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer() override;

    void render(const DrawList& frame) override;
    // A short line in a dark pill near the bottom of the screen, over
    // everything, until another (or an empty one) is asked for.
    void drawNotice(const std::string& text);
    // Shows what was drawn since the last present: on the software renderer
    // of a window only the changed rectangles are copied to the screen.
    // Returns those rectangles (the whole screen when drawn whole); empty
    // when nothing changed, and then nothing was presented.
    std::vector<PixelRect> present();
    // The window's picture was covered or lost: draws the last frame whole
    // again, to be shown by the next present.
    void invalidate();
    // Makes sure the renderer's picture holds the whole last frame, as
    // reading it back needs: after a present that does not keep the
    // picture, it is drawn again.
    void prepareReadBack();

    bool hasFont() const;
    std::size_t cachedTextures() const { return textures_.size(); }
    // Textures painted so far, each look once unless it grew or was dropped.
    std::uint64_t texturesMade() const { return texturesMade_; }
    // Copies of looks scaled once to a size they are drawn at (software renderer only).
    std::uint64_t preScaledMade() const { return preScaledMade_; }
    // Of those, the ones with an opaque middle copied without blending.
    std::uint64_t preScaledWithOpaqueMiddle() const { return opaqueMiddles_; }
    // Off, every scaled look is scaled again each time it is drawn (as
    // other renderers do anyway); for comparing the two.
    void setPreScaling(bool on) { preScaling_ = on; }

private:
    // What makes a look, at the scale of 1 of its object: numbers, with the
    // texts it shows hashed. Small to build and to hash every frame.
    struct LookKey {
        enum class Kind : std::uint8_t { Shape, Text } kind = Kind::Shape;
        std::uint8_t align = 0;    // texts
        std::uint8_t shading = 0;  // shapes
        int width = 0;          // shapes: pixels; texts: the width lines break at (0: none)
        int height = 0;         // shapes: pixels; texts: the font's pixel size
        int corner = 0;         // shapes: tenths of a pixel
        int outline = 0;        // shapes: tenths of a pixel
        int softness = 0;       // shapes: tenths of a pixel at the scale of 1
        std::uint32_t colors[3] = {0, 0, 0};  // fill, outline, glyph; or the text's default
        std::uint64_t textHash = 0;          // the glyph, or every run's text and colour
        friend bool operator==(const LookKey&, const LookKey&) = default;
    };
    struct LookKeyHash {
        std::size_t operator()(const LookKey& key) const;
    };
    // The look scaled once to one size it is drawn at. On the software
    // renderer a scaled, blended copy costs several times a plain one, and a
    // pulsing look comes back to the same few dozen sizes over and over.
    struct Scaled {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
        // Where the copy is wholly opaque: a wide and a tall rectangle (a
        // rounded button's cross), copied without blending; empty: nowhere.
        PixelRect wide, tall;
    };
    // A look's texture, painted at the largest size it has been shown at
    // (a little larger while it keeps growing) and scaled down to draw.
    struct Cached {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int pixelSize = 0;  // texts: the font size painted
        std::uint64_t lastUsed = 0;
        std::vector<Scaled> scaled;
        // The texts themselves, to tell looks apart should two hash alike.
        std::string glyph;
        std::vector<TextRun> runs;
    };
    // An item of the frame on screen: its texture (if it has one) and the
    // pixels it may touch.
    struct Placed {
        Cached* cached = nullptr;
        PixelRect bounds;
        // Drawn whole from the look's copy at the size of `at` (looked up
        // when drawn: a look repainted later in the frame loses its copies).
        bool preScaled = false;
        PixelRect at;
    };

    Placed place(const DrawItem& item);
    void drawRegions(std::vector<PixelRect> regions);
    void drawRegion(const PixelRect& region);
    void drawItem(const DrawItem& item, const Placed& placed);
    void drawShape(const DrawItem& item, const Placed& placed);
    void drawImage(const DrawItem& item, const Placed& placed);
    void drawText(const DrawItem& item, const Placed& placed);
    void placeNotice();
    void drawNoticeNow();
    Cached* shapeTexture(const DrawItem& item, int width, int height);
    Cached* textTexture(const DrawItem& item, int pixelSize, int maxWidth);
    Cached* store(Cached& slot, SDL_Surface* surface);
    // Where a whole look copied to `target` lands (as the software renderer
    // rounds it), drawn from a copy at that size when it is scaled.
    void preScale(Placed& placed, const PixelRect& at);
    SDL_Texture* scaledCopy(Cached& cached, int width, int height);
    const Scaled* preScaledCopy(const Placed& placed) const;
    void drawCopy(const Scaled& copy, const PixelRect& at);
    void release(Cached& cached);
    PixelRect wholeScreen() const;
    void dropUnused();

    SDL_Renderer* renderer_;
    Log log_;
    std::unique_ptr<TextPainter> text_;
    std::unordered_map<LookKey, Cached, LookKeyHash> textures_;
    std::uint64_t texturesMade_ = 0;
    std::uint64_t preScaledMade_ = 0;
    std::uint64_t opaqueMiddles_ = 0;
    bool preScaling_ = true;
    std::uint64_t frame_ = 0;
    int screenHeight_ = 0;
    // Whether the picture stays in the renderer's target after a present.
    bool keepsPicture_ = false;
    // The frame on screen, each item placed.
    DrawList shown_;
    std::vector<Placed> placed_;
    bool anyShown_ = false;
    // The notice on screen: its text, and its pill and label placed.
    std::string notice_;
    DrawItem noticePill_, noticeLabel_;
    Placed noticePillPlaced_, noticeLabelPlaced_;
    // Drawn since the last present.
    std::vector<PixelRect> drawn_;
    bool readBackStale_ = false;
};

}  // namespace engine::sdl
