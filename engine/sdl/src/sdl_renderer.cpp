#include "engine/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "shape_raster.h"
#include "text_painter.h"

namespace engine::sdl {
namespace {

// Larger than any window: a shape this big is a mistake, not a picture.
constexpr int kLargestTexture = 8192;
// How often (in frames) unused textures are looked for.
constexpr std::uint64_t kSweepEvery = 60;
// The notice: text height as a share of the screen height, its centre above the bottom
// (clear of the rows of buttons a menu keeps there), its pill colour.
constexpr float kNoticeTextShare = 0.026f;
constexpr float kNoticeCentreShare = 0.25f;
constexpr Color kNoticeFill{0.08f, 0.08f, 0.1f, 0.88f};

Uint8 byte(float unit) { return static_cast<Uint8>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::string colorKey(Color c) {
    char text[16];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return text;
}

// Engine rects have their origin at the bottom-left, SDL's at the top-left.
SDL_FRect flipped(const Rect& r, int screenHeight) {
    return {r.x, static_cast<float>(screenHeight) - (r.y + r.height), r.width, r.height};
}

SDL_Rect snapped(const SDL_FRect& r) {
    const int left = static_cast<int>(std::lround(r.x)), top = static_cast<int>(std::lround(r.y));
    const int right = static_cast<int>(std::lround(r.x + r.w)), bottom = static_cast<int>(std::lround(r.y + r.h));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Log log)
    : renderer_(renderer), log_(std::move(log)), text_(std::make_unique<TextPainter>(log_)) {}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, cached] : textures_) SDL_DestroyTexture(cached.texture);
}

bool SdlRenderer::hasFont() const { return text_->available(); }

void SdlRenderer::render(const DrawList& frame) {
    ++frame_;
    screenHeight_ = frame.screen.height;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Whatever no camera covers stays black.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const DrawItem& item : frame.items) drawItem(item);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (frame_ % kSweepEvery == 0) dropUnused();
}

void SdlRenderer::drawItem(const DrawItem& item) {
    switch (item.kind) {
        case DrawItem::Kind::Clear: {
            // A camera's picture starts with its clear; what it draws stays in
            // its viewport, so the bars of a letterboxed view stay clean.
            const SDL_Rect viewport = snapped(flipped(item.rect, screenHeight_));
            SDL_RenderSetClipRect(renderer_, nullptr);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, byte(item.color.r), byte(item.color.g), byte(item.color.b), 255);
            SDL_RenderFillRect(renderer_, &viewport);
            SDL_RenderSetClipRect(renderer_, &viewport);
            break;
        }
        case DrawItem::Kind::Shape:
            drawShape(item);
            break;
        case DrawItem::Kind::Image:
            drawImage(item);
            break;
        case DrawItem::Kind::Text:
            drawText(item);
            break;
    }
}

const SdlRenderer::Cached* SdlRenderer::store(const std::string& key, SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int width = surface->w, height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    Cached& cached = textures_[key];
    cached = {texture, width, height, frame_};
    return &cached;
}

const SdlRenderer::Cached* SdlRenderer::shapeTexture(const DrawItem& item, int width, int height) {
    ShapeLook look;
    look.width = width;
    look.height = height;
    look.cornerRadius = item.shape == ShapeKind::Circle ? std::min(width, height) * 0.5f : item.cornerRadius;
    look.fill = item.color;
    look.outline = item.outline;
    look.outlineWidth = item.outlineWidth;
    look.shading = item.shading;
    look.softness = item.softness;
    const bool glyph = !item.glyph.empty() && item.kind == DrawItem::Kind::Shape && text_->available();

    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "S|%d|%d|%.1f|%.1f|%d|%.1f|", width, height, look.cornerRadius,
                  look.outlineWidth, static_cast<int>(look.shading), look.softness);
    std::string key = numbers + colorKey(look.fill) + colorKey(look.outline);
    if (glyph) key += "|" + colorKey(item.glyphColor) + item.glyph;
    if (auto found = textures_.find(key); found != textures_.end()) {
        found->second.lastUsed = frame_;
        return &found->second;
    }

    SDL_Surface* surface = rasterizeShape(look);
    if (surface && glyph) {
        // Big enough to read at a glance, small enough that "16" fits a ball.
        int size = static_cast<int>(std::lround(height * kGlyphHeightShare));
        int glyphWidth = 0, glyphHeight = 0;
        if (text_->measure(item.glyph, size, true, glyphWidth, glyphHeight) && glyphWidth > width * kGlyphWidthShare)
            size = static_cast<int>(size * width * kGlyphWidthShare / glyphWidth);
        if (SDL_Surface* painted =
                text_->paint({TextRun{item.glyph, std::nullopt}}, item.glyphColor, size, 0, TextAlign::Centre, true)) {
            compositeOver(surface, painted, (width - painted->w) / 2, (height - painted->h) / 2, 1.0f);
            SDL_FreeSurface(painted);
        }
    }
    return store(key, surface);
}

void SdlRenderer::drawShape(const DrawItem& item) {
    const int width = static_cast<int>(std::lround(item.rect.width));
    const int height = static_cast<int>(std::lround(item.rect.height));
    if (width < 1 || height < 1 || width > kLargestTexture || height > kLargestTexture) return;
    if (item.color.a <= 0.0f && (item.outline.a <= 0.0f || item.outlineWidth <= 0.0f) && item.glyph.empty()) return;
    const Cached* cached = shapeTexture(item, width, height);
    if (!cached) return;
    const SDL_FRect target = flipped(item.rect, screenHeight_);
    SDL_RenderCopyF(renderer_, cached->texture, nullptr, &target);
}

void SdlRenderer::drawImage(const DrawItem& item) {
    const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f || item.color.a <= 0.0f) return;
    SDL_FRect target = flipped(item.rect, screenHeight_);
    if (item.cornerRadius < 0.5f) {
        target.w *= fill;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, byte(item.color.r), byte(item.color.g), byte(item.color.b), byte(item.color.a));
        SDL_RenderFillRectF(renderer_, &target);
        return;
    }
    const int width = static_cast<int>(std::lround(item.rect.width));
    const int height = static_cast<int>(std::lround(item.rect.height));
    if (width < 1 || height < 1 || width > kLargestTexture || height > kLargestTexture) return;
    DrawItem look = item;
    look.shape = ShapeKind::RoundedRect;
    look.outlineWidth = 0.0f;
    look.glyph.clear();
    const Cached* cached = shapeTexture(look, width, height);
    if (!cached) return;
    // Filled from the left: the left part of the picture, not a squeezed whole.
    const SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(cached->width * fill))), cached->height};
    target.w *= fill;
    SDL_RenderCopyF(renderer_, cached->texture, &source, &target);
}

const SdlRenderer::Cached* SdlRenderer::textTexture(const DrawItem& item, int pixelSize, int maxWidth) {
    std::string key = "T|" + std::to_string(pixelSize) + "|" + std::to_string(maxWidth) + "|" +
                      std::to_string(static_cast<int>(item.align)) + "|" + colorKey(item.color);
    for (const TextRun& run : item.runs)
        key += "|" + (run.color ? colorKey(*run.color) : std::string("-")) + std::to_string(run.text.size()) + ":" + run.text;
    if (auto found = textures_.find(key); found != textures_.end()) {
        found->second.lastUsed = frame_;
        return &found->second;
    }
    return store(key, text_->paint(item.runs, item.color, pixelSize, maxWidth, item.align, false));
}

void SdlRenderer::drawText(const DrawItem& item) {
    const int pixelSize = static_cast<int>(std::lround(item.fontSize));
    if (pixelSize < TextPainter::kMinPixels || !text_->available() || item.runs.empty()) return;
    const int maxWidth = std::max(0, static_cast<int>(std::lround(item.rect.width)));
    const Cached* cached = textTexture(item, pixelSize, maxWidth);
    if (!cached) return;
    // Whole pixels keep the glyphs crisp; the block is centred on the rect's height.
    const SDL_FRect box = flipped(item.rect, screenHeight_);
    float x = box.x;
    if (item.align == TextAlign::Centre) x += (box.w - cached->width) * 0.5f;
    if (item.align == TextAlign::Right) x += box.w - cached->width;
    const float y = box.y + (box.h - cached->height) * 0.5f;
    const SDL_Rect target{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), cached->width, cached->height};
    SDL_RenderCopy(renderer_, cached->texture, nullptr, &target);
}

void SdlRenderer::drawNotice(const std::string& text) {
    if (text.empty() || !text_->available()) return;
    int screenWidth = 0, screenHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &screenWidth, &screenHeight);
    screenHeight_ = screenHeight;
    const float size = std::max(12.0f, screenHeight * kNoticeTextShare);
    int textWidth = 0, textHeight = 0;
    if (!text_->measure(text, static_cast<int>(std::lround(size)), false, textWidth, textHeight)) return;
    const float padding = size * 0.8f;
    const float width = std::min(static_cast<float>(screenWidth) * 0.92f, textWidth + 2.0f * padding);
    const float height = textHeight + padding;
    const Rect pill{(screenWidth - width) * 0.5f, screenHeight * kNoticeCentreShare - height * 0.5f, width, height};
    SDL_RenderSetClipRect(renderer_, nullptr);

    DrawItem background;
    background.kind = DrawItem::Kind::Image;
    background.rect = pill;
    background.color = kNoticeFill;
    background.cornerRadius = height * 0.5f;
    drawImage(background);

    DrawItem label;
    label.kind = DrawItem::Kind::Text;
    label.rect = pill;
    label.color = Color{1.0f, 1.0f, 1.0f, 1.0f};
    label.runs = {TextRun{text, std::nullopt}};
    label.fontSize = size;
    drawText(label);
}

void SdlRenderer::dropUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kUnusedFramesKept) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
