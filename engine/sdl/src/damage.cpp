/*
 * Does the rectangle arithmetic behind partial redraws. Right and bottom edges are exclusive, so
 * rectangles that merely touch share no pixel and do not meet. settle() clips first, then merges
 * until nothing overlaps, and only then weighs the list against a single bounding rectangle.
 */
#include "damage.h"

#include <algorithm>

namespace engine::sdl {

bool isEmpty(const PixelRect& r) { return r.width <= 0 || r.height <= 0; }

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    // Disjoint inputs give a negative span, cut to 0 so that isEmpty() recognises the result.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

PixelRect unionOf(const PixelRect& a, const PixelRect& b) {
    // An empty rectangle must not stretch the result towards its position; settle() relies on this
    // when it starts from an empty one.
    if (isEmpty(a)) return b;
    if (isEmpty(b)) return a;
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

bool meet(const PixelRect& a, const PixelRect& b) { return !isEmpty(intersection(a, b)); }

long long area(const PixelRect& r) { return isEmpty(r) ? 0 : static_cast<long long>(r.width) * r.height; }

std::vector<PixelRect> outside(const PixelRect& region, const PixelRect& hole) {
    const PixelRect inner = intersection(region, hole);
    if (isEmpty(inner)) return isEmpty(region) ? std::vector<PixelRect>{} : std::vector<PixelRect>{region};
    // A 10 x 10 region at the origin with a 4 x 5 hole at (2, 3) gives bands of 10 x 3 and 10 x 2
    // and sides of 2 x 5 and 4 x 5: 80 pixels, and the hole's 20 make up the 100.
    std::vector<PixelRect> parts;
    const int right = region.x + region.width, bottom = region.y + region.height;
    const int innerRight = inner.x + inner.width, innerBottom = inner.y + inner.height;
    // Full-width bands above and below, then the sides between them.
    parts.push_back({region.x, region.y, region.width, inner.y - region.y});
    parts.push_back({region.x, innerBottom, region.width, bottom - innerBottom});
    parts.push_back({region.x, inner.y, inner.x - region.x, inner.height});
    parts.push_back({innerRight, inner.y, right - innerRight, inner.height});
    // A hole that reaches an edge of the region leaves a part with no width or height there.
    parts.erase(std::remove_if(parts.begin(), parts.end(), isEmpty), parts.end());
    return parts;
}

void settle(std::vector<PixelRect>& rects, const PixelRect& screen, std::size_t most) {
    for (PixelRect& r : rects) r = intersection(r, screen);
    rects.erase(std::remove_if(rects.begin(), rects.end(), isEmpty), rects.end());
    // A union can overlap rectangles that neither of its parts met, so the scan restarts after
    // each merge. Every merge removes one rectangle, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                if (!meet(rects[i], rects[j])) continue;
                rects[i] = unionOf(rects[i], rects[j]);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
    }
    // Nothing overlaps any more, so the sum counts no pixel twice. On a 100 x 100 screen 5001
    // covered pixels call for the single rectangle, 5000 do not.
    long long covered = 0;
    for (const PixelRect& r : rects) covered += area(r);
    if (rects.size() > most || 2 * covered > area(screen)) {
        PixelRect all{};
        for (const PixelRect& r : rects) all = unionOf(all, r);
        rects.assign(1, all);
    }
}

}  // namespace engine::sdl
