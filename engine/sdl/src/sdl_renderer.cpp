#include "engine/sdl/sdl_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "damage.h"
#include "shape_raster.h"
#include "text_painter.h"

namespace engine::sdl {
namespace {

// Larger than any window: a shape this big is a mistake, not a picture.
constexpr int kLargestTexture = 8192;
// How often (in frames) unused textures are looked for.
constexpr std::uint64_t kSweepEvery = 60;
// How much larger than asked a growing look is painted, so that it grows
// into its texture instead of needing a new one every frame.
constexpr float kGrowth = 1.25f;
// The notice: text height as a share of the screen height, its centre above the bottom
// (clear of the rows of buttons a menu keeps there), its pill colour.
constexpr float kNoticeTextShare = 0.026f;
constexpr float kNoticeCentreShare = 0.25f;
constexpr Color kNoticeFill{0.08f, 0.08f, 0.1f, 0.88f};

Uint8 byte(float unit) { return static_cast<Uint8>(std::clamp(unit, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::uint32_t packed(Color c) {
    return static_cast<std::uint32_t>(byte(c.r)) << 24 | static_cast<std::uint32_t>(byte(c.g)) << 16 |
           static_cast<std::uint32_t>(byte(c.b)) << 8 | byte(c.a);
}

// FNV-1a over the bytes of a text.
std::uint64_t hashed(std::string_view text) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return h;
}

std::uint64_t mixed(std::uint64_t h, std::uint64_t part) {
    h ^= part + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// The object's scale on one axis, as a divisor that cannot run away.
float axisScale(float scale) {
    const float size = std::fabs(scale);
    return size > 1e-4f ? size : 1.0f;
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

SDL_Rect sdlRect(const PixelRect& r) { return {r.x, r.y, r.width, r.height}; }

// Where a picture (ARGB, rows of `width`) is wholly opaque around its
// centre: `wide`, the middle row's opaque run grown up and down as far as
// every pixel of it stays opaque, and `tall`, the middle column's grown
// sideways. Both empty when the centre is not opaque or the two do not
// make a cross (`tall` within `wide`'s columns and over its rows), or
// when `wide` is under a quarter of the picture.
void findOpaqueCross(const std::vector<std::uint32_t>& pixels, int width, int height, PixelRect& wide, PixelRect& tall) {
    wide = tall = PixelRect{};
    auto opaque = [&](int x, int y) { return (pixels[static_cast<std::size_t>(y) * width + x] >> 24) == 0xff; };
    const int cx = width / 2, cy = height / 2;
    if (width < 1 || height < 1 || !opaque(cx, cy)) return;
    auto rowOpaque = [&](int y, int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            if (!opaque(x, y)) return false;
        return true;
    };
    auto columnOpaque = [&](int x, int y0, int y1) {
        for (int y = y0; y < y1; ++y)
            if (!opaque(x, y)) return false;
        return true;
    };
    int x0 = cx, x1 = cx + 1;
    while (x0 > 0 && opaque(x0 - 1, cy)) --x0;
    while (x1 < width && opaque(x1, cy)) ++x1;
    int y0 = cy, y1 = cy + 1;
    while (y0 > 0 && rowOpaque(y0 - 1, x0, x1)) --y0;
    while (y1 < height && rowOpaque(y1, x0, x1)) ++y1;
    const PixelRect w{x0, y0, x1 - x0, y1 - y0};
    int ty0 = cy, ty1 = cy + 1;
    while (ty0 > 0 && opaque(cx, ty0 - 1)) --ty0;
    while (ty1 < height && opaque(cx, ty1)) ++ty1;
    int tx0 = cx, tx1 = cx + 1;
    while (tx0 > 0 && columnOpaque(tx0 - 1, ty0, ty1)) --tx0;
    while (tx1 < width && columnOpaque(tx1, ty0, ty1)) ++tx1;
    PixelRect t{tx0, ty0, tx1 - tx0, ty1 - ty0};
    if (t.x < w.x || t.x + t.width > w.x + w.width || t.y > w.y || t.y + t.height < w.y + w.height) t = w;
    // A glyph's stroke through the centre of a text is no cross worth eleven copies.
    if (4 * area(w) < static_cast<long long>(width) * height) return;
    wide = w;
    tall = t;
}

// The pixels a copy to a rectangle in floats lands on: the software renderer
// cuts each of the four numbers to a whole one.
PixelRect landing(const SDL_FRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}
PixelRect pixelRect(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }

// The pixels a copy to a rectangle in floats may touch, with a pixel of
// margin for edges that blend into their neighbours.
PixelRect touched(const SDL_FRect& r) {
    const int left = static_cast<int>(std::floor(r.x)) - 1, top = static_cast<int>(std::floor(r.y)) - 1;
    const int right = static_cast<int>(std::ceil(r.x + r.w)) + 1, bottom = static_cast<int>(std::ceil(r.y + r.h)) + 1;
    return {left, top, right - left, bottom - top};
}

// Where a text's texture goes: whole pixels keep the glyphs crisp; the block
// is aligned in the rect's width and centred on its height.
SDL_Rect textTarget(const DrawItem& item, int width, int height, int screenHeight) {
    const SDL_FRect box = flipped(item.rect, screenHeight);
    float x = box.x;
    if (item.align == TextAlign::Centre) x += (box.w - width) * 0.5f;
    if (item.align == TextAlign::Right) x += box.w - width;
    const float y = box.y + (box.h - height) * 0.5f;
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), width, height};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Log log)
    : renderer_(renderer), log_(std::move(log)), text_(std::make_unique<TextPainter>(log_)) {
    SDL_RendererInfo info{};
    keepsPicture_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, cached] : textures_) release(cached);
}

void SdlRenderer::release(Cached& cached) {
    for (const Scaled& copy : cached.scaled) SDL_DestroyTexture(copy.texture);
    cached.scaled.clear();
    if (cached.texture) SDL_DestroyTexture(cached.texture);
    cached.texture = nullptr;
}

bool SdlRenderer::hasFont() const { return text_->available(); }

PixelRect SdlRenderer::wholeScreen() const { return {0, 0, shown_.screen.width, shown_.screen.height}; }

void SdlRenderer::render(const DrawList& frame) {
    ++frame_;
    if (anyShown_ && frame == shown_) {
        if (frame_ % kSweepEvery == 0) dropUnused();
        return;
    }
    screenHeight_ = frame.screen.height;
    const bool resized = !anyShown_ || !(frame.screen == shown_.screen);
    // An item as it was on screen keeps its place: only what changed is
    // looked up (and painted or scaled) again.
    const bool sameMakeUp = !resized && frame.items.size() == shown_.items.size();
    std::vector<Placed> placed;
    placed.reserve(frame.items.size());
    for (std::size_t i = 0; i < frame.items.size(); ++i)
        placed.push_back(sameMakeUp && frame.items[i] == shown_.items[i] ? placed_[i] : place(frame.items[i]));

    // What changed: the old and the new place of each item that differs.
    // Lists of one length are compared item by item; otherwise what lies
    // between their common beginning and end changed.
    std::vector<PixelRect> changed;
    const std::vector<DrawItem>& before = shown_.items;
    const std::vector<DrawItem>& after = frame.items;
    if (resized) {
        changed.push_back({0, 0, frame.screen.width, frame.screen.height});
    } else if (before.size() == after.size()) {
        for (std::size_t i = 0; i < after.size(); ++i)
            if (!(before[i] == after[i])) {
                changed.push_back(placed_[i].bounds);
                changed.push_back(placed[i].bounds);
            }
    } else {
        const std::size_t shorter = std::min(before.size(), after.size());
        std::size_t head = 0, tail = 0;
        while (head < shorter && before[head] == after[head]) ++head;
        while (tail < shorter - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
        for (std::size_t i = head; i < before.size() - tail; ++i) changed.push_back(placed_[i].bounds);
        for (std::size_t i = head; i < after.size() - tail; ++i) changed.push_back(placed[i].bounds);
    }
    shown_ = frame;
    placed_ = std::move(placed);
    anyShown_ = true;
    if (resized && !notice_.empty()) placeNotice();
    drawRegions(std::move(changed));
    if (frame_ % kSweepEvery == 0) dropUnused();
}

SdlRenderer::Placed SdlRenderer::place(const DrawItem& item) {
    Placed placed;
    const SDL_FRect target = flipped(item.rect, screenHeight_);
    const int width = static_cast<int>(std::lround(item.rect.width));
    const int height = static_cast<int>(std::lround(item.rect.height));
    const bool sized = width >= 1 && height >= 1 && width <= kLargestTexture && height <= kLargestTexture;
    switch (item.kind) {
        case DrawItem::Kind::Clear:
            placed.bounds = pixelRect(snapped(target));
            break;
        case DrawItem::Kind::Shape:
            if (!sized) break;
            if (item.color.a <= 0.0f && (item.outline.a <= 0.0f || item.outlineWidth <= 0.0f) && item.glyph.empty())
                break;
            placed.cached = shapeTexture(item, width, height);
            if (placed.cached) {
                placed.bounds = touched(target);
                preScale(placed, landing(target));
            }
            break;
        case DrawItem::Kind::Image: {
            const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
            if (fill <= 0.0f || item.color.a <= 0.0f) break;
            SDL_FRect filled = target;
            filled.w *= fill;
            if (item.cornerRadius < 0.5f) {
                placed.bounds = touched(filled);
                break;
            }
            if (!sized) break;
            DrawItem look = item;
            look.shape = ShapeKind::RoundedRect;
            look.outlineWidth = 0.0f;
            look.glyph.clear();
            placed.cached = shapeTexture(look, width, height);
            if (placed.cached) {
                placed.bounds = touched(filled);
                // Filled only in part, it is a cut of the picture, not the whole of it scaled.
                if (fill >= 1.0f) preScale(placed, landing(filled));
            }
            break;
        }
        case DrawItem::Kind::Text: {
            const int pixelSize = static_cast<int>(std::lround(item.fontSize));
            if (pixelSize < TextPainter::kMinPixels || !text_->available() || item.runs.empty()) break;
            const int maxWidth = std::max(0, static_cast<int>(std::lround(item.rect.width)));
            placed.cached = textTexture(item, pixelSize, maxWidth);
            if (!placed.cached) break;
            // Painted at this size or larger: drawn at this size.
            const float shown = static_cast<float>(pixelSize) / placed.cached->pixelSize;
            const int shownWidth = static_cast<int>(std::lround(placed.cached->width * shown));
            const int shownHeight = static_cast<int>(std::lround(placed.cached->height * shown));
            placed.bounds = pixelRect(textTarget(item, shownWidth, shownHeight, screenHeight_));
            preScale(placed, placed.bounds);
            break;
        }
    }
    return placed;
}

void SdlRenderer::drawRegions(std::vector<PixelRect> regions) {
    if (!anyShown_) return;
    // A renderer that does not keep its picture draws every change whole.
    if (!keepsPicture_ && !regions.empty()) regions.assign(1, wholeScreen());
    settle(regions, wholeScreen(), kMostChangedRects);
    for (const PixelRect& region : regions) drawRegion(region);
    drawn_.insert(drawn_.end(), regions.begin(), regions.end());
    readBackStale_ = false;
}

void SdlRenderer::drawRegion(const PixelRect& region) {
    screenHeight_ = shown_.screen.height;
    const SDL_Rect clip = sdlRect(region);
    SDL_RenderSetClipRect(renderer_, &clip);
    // Whatever no camera covers stays black; the first camera's clear fills
    // its own viewport, so each pixel of the background is filled once.
    const std::vector<DrawItem>& items = shown_.items;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    const bool firstClears = !items.empty() && items.front().kind == DrawItem::Kind::Clear;
    for (const PixelRect& part : firstClears ? outside(region, placed_.front().bounds) : std::vector<PixelRect>{region}) {
        const SDL_Rect black = sdlRect(part);
        SDL_RenderFillRect(renderer_, &black);
    }
    // A camera's picture starts with its clear; what it draws stays in its
    // viewport, so the bars of a letterboxed view stay clean.
    PixelRect view = region;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        if (item.kind == DrawItem::Kind::Clear) {
            view = intersection(region, placed_[i].bounds);
            if (isEmpty(view)) continue;
            const SDL_Rect viewport = sdlRect(view);
            SDL_RenderSetClipRect(renderer_, &viewport);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, byte(item.color.r), byte(item.color.g), byte(item.color.b), 255);
            SDL_RenderFillRect(renderer_, &viewport);
            continue;
        }
        if (meet(placed_[i].bounds, view)) drawItem(item, placed_[i]);
    }
    if (!notice_.empty() && meet(noticePillPlaced_.bounds, region)) {
        SDL_RenderSetClipRect(renderer_, &clip);
        drawImage(noticePill_, noticePillPlaced_);
        drawText(noticeLabel_, noticeLabelPlaced_);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderer::drawItem(const DrawItem& item, const Placed& placed) {
    switch (item.kind) {
        case DrawItem::Kind::Clear:
            break;
        case DrawItem::Kind::Shape:
            drawShape(item, placed);
            break;
        case DrawItem::Kind::Image:
            drawImage(item, placed);
            break;
        case DrawItem::Kind::Text:
            drawText(item, placed);
            break;
    }
}

std::vector<PixelRect> SdlRenderer::present() {
    std::vector<PixelRect> shown;
    if (drawn_.empty()) return shown;
    shown.swap(drawn_);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    settle(shown, {0, 0, width, height}, kMostChangedRects);
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (window && keepsPicture_) {
        // The picture is the window's own surface: copy just what changed.
        SDL_RenderFlush(renderer_);
        std::vector<SDL_Rect> rects;
        for (const PixelRect& r : shown) rects.push_back(sdlRect(r));
        SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
    } else {
        SDL_RenderPresent(renderer_);
        readBackStale_ = window != nullptr;
    }
    return shown;
}

void SdlRenderer::invalidate() {
    if (anyShown_) drawRegions({wholeScreen()});
}

void SdlRenderer::prepareReadBack() {
    if (readBackStale_) drawRegions({wholeScreen()});
}

std::size_t SdlRenderer::LookKeyHash::operator()(const LookKey& key) const {
    std::uint64_t h = key.textHash;
    for (const std::uint64_t part :
         {static_cast<std::uint64_t>(key.kind) | static_cast<std::uint64_t>(key.align) << 8 |
              static_cast<std::uint64_t>(key.shading) << 16 | static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.softness)) << 32,
          static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.width)) << 32 | static_cast<std::uint32_t>(key.height),
          static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.corner)) << 32 | static_cast<std::uint32_t>(key.outline),
          static_cast<std::uint64_t>(key.colors[0]) << 32 | key.colors[1], static_cast<std::uint64_t>(key.colors[2])})
        h = mixed(h, part);
    return static_cast<std::size_t>(h);
}

SdlRenderer::Cached* SdlRenderer::store(Cached& slot, SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int width = surface->w, height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Looks are painted at their largest and drawn smaller while they animate.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Copies scaled from the old picture go with it.
    release(slot);
    slot.texture = texture;
    slot.width = width;
    slot.height = height;
    slot.lastUsed = frame_;
    ++texturesMade_;
    return &slot;
}

SdlRenderer::Cached* SdlRenderer::shapeTexture(const DrawItem& item, int width, int height) {
    const bool circle = item.shape == ShapeKind::Circle;
    const bool glyph = !item.glyph.empty() && item.kind == DrawItem::Kind::Shape && text_->available();
    const std::string_view glyphText = glyph ? std::string_view(item.glyph) : std::string_view();
    LookKey key;
    key.kind = LookKey::Kind::Shape;
    key.width = static_cast<int>(std::lround(item.rect.width / axisScale(item.scale.x)));
    key.height = static_cast<int>(std::lround(item.rect.height / axisScale(item.scale.y)));
    key.corner = circle ? -1 : static_cast<int>(std::lround(item.cornerRadius * 10.0f));
    key.outline = static_cast<int>(std::lround(item.outlineWidth * 10.0f));
    key.shading = static_cast<std::uint8_t>(item.shading);
    key.softness = static_cast<int>(std::lround(item.softness / axisScale(item.scale.x) * 10.0f));
    key.colors[0] = packed(item.color);
    key.colors[1] = packed(item.outline);
    key.colors[2] = glyph ? packed(item.glyphColor) : 0;
    key.textHash = hashed(glyphText);

    const auto [found, fresh] = textures_.try_emplace(key);
    Cached& slot = found->second;
    slot.lastUsed = frame_;
    const bool same = !fresh && slot.texture && slot.glyph == glyphText;
    if (same && slot.width >= width && slot.height >= height) return &slot;
    // A new look is painted at its size; one shown larger than it was
    // painted is growing, and is painted with room to grow on.
    int paintWidth = width, paintHeight = height;
    if (same) {
        paintWidth = std::min(kLargestTexture, static_cast<int>(std::lround(std::max(width, slot.width) * kGrowth)));
        paintHeight = std::min(kLargestTexture, static_cast<int>(std::lround(std::max(height, slot.height) * kGrowth)));
    }
    const float enlarged = std::min(static_cast<float>(paintWidth) / width, static_cast<float>(paintHeight) / height);
    ShapeLook look;
    look.width = paintWidth;
    look.height = paintHeight;
    look.cornerRadius = circle ? std::min(paintWidth, paintHeight) * 0.5f : item.cornerRadius * enlarged;
    look.fill = item.color;
    look.outline = item.outline;
    look.outlineWidth = item.outlineWidth * enlarged;
    look.shading = item.shading;
    look.softness = item.softness * enlarged;

    SDL_Surface* surface = rasterizeShape(look);
    if (surface && glyph) {
        // Big enough to read at a glance, small enough that "16" fits a ball.
        int size = static_cast<int>(std::lround(paintHeight * kGlyphHeightShare));
        int glyphWidth = 0, glyphHeight = 0;
        if (text_->measure(item.glyph, size, true, glyphWidth, glyphHeight) && glyphWidth > paintWidth * kGlyphWidthShare)
            size = static_cast<int>(size * paintWidth * kGlyphWidthShare / glyphWidth);
        if (SDL_Surface* painted =
                text_->paint({TextRun{item.glyph, std::nullopt}}, item.glyphColor, size, 0, TextAlign::Centre, true)) {
            compositeOver(surface, painted, (paintWidth - painted->w) / 2, (paintHeight - painted->h) / 2, 1.0f);
            SDL_FreeSurface(painted);
        }
    }
    slot.glyph = std::string(glyphText);
    Cached* stored = store(slot, surface);
    if (!stored && !slot.texture) textures_.erase(found);
    return stored ? stored : (slot.texture ? &slot : nullptr);
}

SdlRenderer::Cached* SdlRenderer::textTexture(const DrawItem& item, int pixelSize, int maxWidth) {
    LookKey key;
    key.kind = LookKey::Kind::Text;
    key.align = static_cast<std::uint8_t>(item.align);
    key.width = static_cast<int>(std::lround(maxWidth / axisScale(item.scale.x)));
    key.height = static_cast<int>(std::lround(item.fontSize / axisScale(item.scale.y)));
    key.colors[0] = packed(item.color);
    std::uint64_t h = 0;
    for (const TextRun& run : item.runs) h = mixed(mixed(h, hashed(run.text)), run.color ? packed(*run.color) | 1ull << 32 : 0);
    key.textHash = h;

    const auto [found, fresh] = textures_.try_emplace(key);
    Cached& slot = found->second;
    slot.lastUsed = frame_;
    const bool same = !fresh && slot.texture && slot.runs == item.runs;
    if (same && slot.pixelSize >= pixelSize) return &slot;
    int paintSize = pixelSize;
    if (same) paintSize = std::min(TextPainter::kMaxPixels, static_cast<int>(std::lround(std::max(pixelSize, slot.pixelSize) * kGrowth)));
    const int paintWidth = maxWidth > 0 ? static_cast<int>(std::lround(static_cast<float>(maxWidth) * paintSize / pixelSize)) : 0;
    SDL_Surface* surface = text_->paint(item.runs, item.color, paintSize, paintWidth, item.align, false);
    slot.runs = item.runs;
    slot.pixelSize = paintSize;
    Cached* stored = store(slot, surface);
    if (!stored && !slot.texture) textures_.erase(found);
    return stored ? stored : (slot.texture ? &slot : nullptr);
}

void SdlRenderer::preScale(Placed& placed, const PixelRect& at) {
    if (!keepsPicture_ || !preScaling_ || !placed.cached) return;
    const Cached& cached = *placed.cached;
    if (at.width == cached.width && at.height == cached.height) return;
    if (at.width < 1 || at.height < 1 || at.width > kLargestTexture || at.height > kLargestTexture) return;
    placed.preScaled = scaledCopy(*placed.cached, at.width, at.height) != nullptr;
    placed.at = at;
}

const SdlRenderer::Scaled* SdlRenderer::preScaledCopy(const Placed& placed) const {
    if (!placed.preScaled || !placed.cached) return nullptr;
    for (const Scaled& copy : placed.cached->scaled)
        if (copy.width == placed.at.width && copy.height == placed.at.height) return &copy;
    return nullptr;
}

void SdlRenderer::drawCopy(const Scaled& copy, const PixelRect& at) {
    if (isEmpty(copy.wide)) {
        const SDL_Rect target = sdlRect(at);
        SDL_RenderCopy(renderer_, copy.texture, nullptr, &target);
        return;
    }
    // The opaque cross copied as it is, the eight pieces around it blended;
    // together they cover the copy once. A plain copy costs a fraction of a
    // blended one.
    const PixelRect& w = copy.wide;
    const PixelRect& t = copy.tall;
    const int width = copy.width, height = copy.height;
    const int wx1 = w.x + w.width, wy1 = w.y + w.height, tx1 = t.x + t.width, ty1 = t.y + t.height;
    const PixelRect opaque[] = {w, {t.x, t.y, t.width, w.y - t.y}, {t.x, wy1, t.width, ty1 - wy1}};
    const PixelRect blended[] = {
        {0, 0, t.x, w.y},         {tx1, 0, width - tx1, w.y},         {t.x, 0, t.width, t.y},
        {0, wy1, t.x, height - wy1}, {tx1, wy1, width - tx1, height - wy1}, {t.x, ty1, t.width, height - ty1},
        {0, w.y, w.x, w.height},  {wx1, w.y, width - wx1, w.height}};
    auto piece = [&](const PixelRect& part) {
        if (isEmpty(part)) return;
        const SDL_Rect source = sdlRect(part);
        const SDL_Rect target{at.x + part.x, at.y + part.y, part.width, part.height};
        SDL_RenderCopy(renderer_, copy.texture, &source, &target);
    };
    SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_NONE);
    for (const PixelRect& part : opaque) piece(part);
    SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
    for (const PixelRect& part : blended) piece(part);
}

SDL_Texture* SdlRenderer::scaledCopy(Cached& cached, int width, int height) {
    for (Scaled& copy : cached.scaled)
        if (copy.width == width && copy.height == height) {
            copy.lastUsed = frame_;
            return copy.texture;
        }
    Uint32 format = 0;
    if (SDL_QueryTexture(cached.texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, copy) != 0) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    // The same stretch a blended, scaled copy makes on its way to the
    // screen, kept: drawn from it, the look blends onto the same pixels.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, cached.texture, nullptr, nullptr);
    SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
    Scaled made{copy, width, height, frame_, {}, {}};
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0)
        findOpaqueCross(pixels, width, height, made.wide, made.tall);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    if (!isEmpty(made.wide)) ++opaqueMiddles_;
    cached.scaled.push_back(made);
    ++preScaledMade_;
    return copy;
}

void SdlRenderer::drawShape(const DrawItem& item, const Placed& placed) {
    if (!placed.cached) return;
    if (const Scaled* copy = preScaledCopy(placed)) {
        drawCopy(*copy, placed.at);
        return;
    }
    const SDL_FRect target = flipped(item.rect, screenHeight_);
    SDL_RenderCopyF(renderer_, placed.cached->texture, nullptr, &target);
}

void SdlRenderer::drawImage(const DrawItem& item, const Placed& placed) {
    if (isEmpty(placed.bounds)) return;
    const float fill = std::clamp(item.fillAmount, 0.0f, 1.0f);
    SDL_FRect target = flipped(item.rect, screenHeight_);
    target.w *= fill;
    if (!placed.cached) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, byte(item.color.r), byte(item.color.g), byte(item.color.b), byte(item.color.a));
        SDL_RenderFillRectF(renderer_, &target);
        return;
    }
    if (const Scaled* copy = preScaledCopy(placed)) {
        drawCopy(*copy, placed.at);
        return;
    }
    // Filled from the left: the left part of the picture, not a squeezed whole.
    const Cached& cached = *placed.cached;
    const SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(cached.width * fill))), cached.height};
    SDL_RenderCopyF(renderer_, cached.texture, &source, &target);
}

void SdlRenderer::drawText(const DrawItem&, const Placed& placed) {
    // Where the text goes was found with its texture.
    if (!placed.cached) return;
    const SDL_Rect target = sdlRect(placed.bounds);
    if (const Scaled* copy = preScaledCopy(placed)) {
        drawCopy(*copy, placed.at);
        return;
    }
    SDL_RenderCopy(renderer_, placed.cached->texture, nullptr, &target);
}

void SdlRenderer::drawNotice(const std::string& text) {
    if (text == notice_) return;
    if (!anyShown_) {
        // Nothing drawn yet: the notice goes over a black screen.
        SDL_GetRendererOutputSize(renderer_, &shown_.screen.width, &shown_.screen.height);
        shown_.items.clear();
        placed_.clear();
        anyShown_ = true;
    }
    std::vector<PixelRect> changed;
    if (!notice_.empty()) changed.push_back(noticePillPlaced_.bounds);
    notice_ = text;
    placeNotice();
    if (!notice_.empty()) changed.push_back(noticePillPlaced_.bounds);
    drawRegions(std::move(changed));
}

void SdlRenderer::placeNotice() {
    noticePillPlaced_ = noticeLabelPlaced_ = Placed{};
    if (notice_.empty() || !text_->available()) return;
    screenHeight_ = shown_.screen.height;
    const float screenWidth = static_cast<float>(shown_.screen.width), screenHeight = static_cast<float>(screenHeight_);
    const float size = std::max(12.0f, screenHeight * kNoticeTextShare);
    int textWidth = 0, textHeight = 0;
    if (!text_->measure(notice_, static_cast<int>(std::lround(size)), false, textWidth, textHeight)) return;
    const float padding = size * 0.8f;
    const float width = std::min(screenWidth * 0.92f, textWidth + 2.0f * padding);
    const float height = textHeight + padding;
    const Rect pill{(screenWidth - width) * 0.5f, screenHeight * kNoticeCentreShare - height * 0.5f, width, height};

    noticePill_ = DrawItem{};
    noticePill_.kind = DrawItem::Kind::Image;
    noticePill_.rect = pill;
    noticePill_.color = kNoticeFill;
    noticePill_.cornerRadius = height * 0.5f;
    noticePillPlaced_ = place(noticePill_);

    noticeLabel_ = DrawItem{};
    noticeLabel_.kind = DrawItem::Kind::Text;
    noticeLabel_.rect = pill;
    noticeLabel_.color = Color{1.0f, 1.0f, 1.0f, 1.0f};
    noticeLabel_.runs = {TextRun{notice_, std::nullopt}};
    noticeLabel_.fontSize = size;
    noticeLabelPlaced_ = place(noticeLabel_);
    noticePillPlaced_.bounds = unionOf(noticePillPlaced_.bounds, noticeLabelPlaced_.bounds);
}

void SdlRenderer::dropUnused() {
    // What is on screen stays: a change elsewhere may need it drawn again.
    auto keep = [this](const Placed& placed) {
        if (!placed.cached) return;
        placed.cached->lastUsed = frame_;
        if (!placed.preScaled) return;
        for (Scaled& copy : placed.cached->scaled)
            if (copy.width == placed.at.width && copy.height == placed.at.height) copy.lastUsed = frame_;
    };
    for (const Placed& placed : placed_) keep(placed);
    keep(noticePillPlaced_);
    keep(noticeLabelPlaced_);
    for (auto it = textures_.begin(); it != textures_.end();) {
        Cached& cached = it->second;
        if (frame_ - cached.lastUsed > kUnusedFramesKept) {
            release(cached);
            it = textures_.erase(it);
            continue;
        }
        std::erase_if(cached.scaled, [this](const Scaled& copy) {
            if (frame_ - copy.lastUsed <= kUnusedFramesKept) return false;
            SDL_DestroyTexture(copy.texture);
            return true;
        });
        ++it;
    }
}

}  // namespace engine::sdl
