#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/draw_list.h"
#include "engine/sdl/log.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine::sdl {

class TextPainter;

// Draws the engine's frames with an SDL_Renderer (any back end, including a
// software renderer on a plain surface). Every distinct shape look and every
// distinct text is painted once into a texture and copied after that:
// painting circles afresh each frame costs several times more. Textures not
// used for a while are dropped. Does not present: the caller does, after
// any overlay of its own. Main-thread only.
class SdlRenderer : public Renderer {
public:
    // Frames a texture may go unused before it is dropped.
    static constexpr std::uint64_t kUnusedFramesKept = 120;
    // Glyphs on shapes: their height as a share of the shape's, and the widest they may be.
    static constexpr float kGlyphHeightShare = 0.5f;
    static constexpr float kGlyphWidthShare = 0.8f;

    // `renderer` must outlive this object.
    SdlRenderer(SDL_Renderer* renderer, Log log);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;
    ~SdlRenderer() override;

    void render(const DrawList& frame) override;
    // A short line in a dark pill near the bottom of the screen, over everything.
    void drawNotice(const std::string& text);

    bool hasFont() const;
    std::size_t cachedTextures() const { return textures_.size(); }

private:
    struct Cached {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    void drawItem(const DrawItem& item);
    void drawShape(const DrawItem& item);
    void drawImage(const DrawItem& item);
    void drawText(const DrawItem& item);
    const Cached* shapeTexture(const DrawItem& item, int width, int height);
    const Cached* textTexture(const DrawItem& item, int pixelSize, int maxWidth);
    const Cached* store(const std::string& key, SDL_Surface* surface);
    void dropUnused();

    SDL_Renderer* renderer_;
    Log log_;
    std::unique_ptr<TextPainter> text_;
    std::map<std::string, Cached> textures_;
    std::uint64_t frame_ = 0;
    int screenHeight_ = 0;
};

}  // namespace engine::sdl
