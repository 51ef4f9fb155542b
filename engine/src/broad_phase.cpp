#include "engine/broad_phase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Squares far out are clamped: areas there share squares, which costs
// comparisons but never loses a pair.
constexpr double kFarthestSquare = 1 << 30;

bool finite(const AreaBounds& a) {
    return std::isfinite(a.minX) && std::isfinite(a.minY) && std::isfinite(a.maxX) && std::isfinite(a.maxY);
}

bool meet(const AreaBounds& a, const AreaBounds& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

// A square's hash, its low bits mixed from every bit of both coordinates.
std::uint32_t mix(std::int32_t x, std::int32_t y) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x9E3779B1u + static_cast<std::uint32_t>(y);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h;
}

}  // namespace

void BroadPhase::findPairs(const std::vector<AreaBounds>& areas,
                           std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs) {
    pairs.clear();
    candidatePairs_ = 0;
    large_.clear();
    ordinary_.clear();
    filed_.clear();
    const std::size_t count = areas.size();
    if (count <= kDirectAreas) {
        sweep(areas, pairs);
        return;
    }
    spans_.resize(count);

    // Squares as wide as the average area: each area then covers about four.
    double total = 0.0;
    std::size_t measured = 0;
    for (const AreaBounds& a : areas) {
        if (!finite(a)) continue;
        total += std::max(a.maxX - a.minX, a.maxY - a.minY);
        ++measured;
    }
    if (measured < 2) return;
    double size = total / static_cast<double>(measured);
    if (!(size > 0.0) || !std::isfinite(size)) size = 1.0;
    const double inverse = 1.0 / size;
    const auto square = [inverse](float at) {
        return static_cast<std::int32_t>(std::clamp(std::floor(at * inverse), -kFarthestSquare, kFarthestSquare));
    };

    for (std::uint32_t i = 0; i < count; ++i) {
        const AreaBounds& a = areas[i];
        if (!finite(a)) continue;
        const Span span{square(a.minX), square(a.minY), square(a.maxX), square(a.maxY)};
        spans_[i] = span;
        const std::int64_t covered =
            (static_cast<std::int64_t>(span.x1) - span.x0 + 1) * (static_cast<std::int64_t>(span.y1) - span.y0 + 1);
        if (covered > kMostSquaresPerArea) {
            large_.push_back(i);
            continue;
        }
        ordinary_.push_back(i);
        for (std::int32_t y = span.y0; y <= span.y1; ++y)
            for (std::int32_t x = span.x0; x <= span.x1; ++x) filed_.push_back(Filed{x, y, i});
    }

    // Filed entries grouped by a hash of their square (a counting sort):
    // entries of one square end up side by side, with at most a few of
    // other squares that share the hash.
    std::size_t buckets = 16;
    while (buckets < filed_.size()) buckets *= 2;
    const std::uint32_t mask = static_cast<std::uint32_t>(buckets - 1);
    bucketStart_.assign(buckets + 1, 0);
    for (const Filed& f : filed_) ++bucketStart_[(mix(f.squareX, f.squareY) & mask) + 1];
    for (std::size_t b = 1; b <= buckets; ++b) bucketStart_[b] += bucketStart_[b - 1];
    sorted_.resize(filed_.size());
    // Each bucket's start moves on as it is filled, to end at its end.
    for (const Filed& f : filed_) sorted_[bucketStart_[mix(f.squareX, f.squareY) & mask]++] = f;

    found_.clear();
    std::size_t begin = 0;
    for (std::size_t b = 0; b < buckets; ++b) {
        const std::size_t end = bucketStart_[b];
        for (std::size_t p = begin; p < end; ++p) {
            const Filed& first = sorted_[p];
            const Span& firstSpan = spans_[first.area];
            const AreaBounds& a = areas[first.area];
            for (std::size_t q = p + 1; q < end; ++q) {
                const Filed& second = sorted_[q];
                if (second.squareX != first.squareX || second.squareY != first.squareY) continue;
                const AreaBounds& b2 = areas[second.area];
                if (!a.moves && !b2.moves) continue;
                // Compared only in the first square both cover.
                const Span& secondSpan = spans_[second.area];
                if (std::max(firstSpan.x0, secondSpan.x0) != first.squareX ||
                    std::max(firstSpan.y0, secondSpan.y0) != first.squareY)
                    continue;
                ++candidatePairs_;
                if (meet(a, b2))
                    found_.emplace_back(std::min(first.area, second.area), std::max(first.area, second.area));
            }
        }
        begin = end;
    }

    for (std::size_t k = 0; k < large_.size(); ++k) {
        const std::uint32_t i = large_[k];
        const AreaBounds& a = areas[i];
        const auto compare = [&](std::uint32_t j) {
            const AreaBounds& b = areas[j];
            if (!a.moves && !b.moves) return;
            ++candidatePairs_;
            if (meet(a, b)) found_.emplace_back(std::min(i, j), std::max(i, j));
        };
        for (const std::uint32_t j : ordinary_) compare(j);
        for (std::size_t m = k + 1; m < large_.size(); ++m) compare(large_[m]);
    }

    // In order: counted by lower index, then each area's few partners sorted.
    firstStart_.assign(count + 1, 0);
    for (const auto& pair : found_) ++firstStart_[pair.first + 1];
    for (std::size_t i = 1; i <= count; ++i) firstStart_[i] += firstStart_[i - 1];
    pairs.resize(found_.size());
    for (const auto& pair : found_) pairs[firstStart_[pair.first]++] = pair;
    std::size_t from = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t to = firstStart_[i];
        for (std::size_t k = from + 1; k < to; ++k)
            for (std::size_t at = k; at > from && pairs[at - 1].second > pairs[at].second; --at)
                std::swap(pairs[at - 1], pairs[at]);
        from = to;
    }
}

void BroadPhase::sweep(const std::vector<AreaBounds>& areas, std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs) {
    // Along x: the order of the last call is kept, as areas move little
    // between steps, so an insertion sort has almost nothing to do.
    const std::size_t count = areas.size();
    if (swept_.size() != count) {
        swept_.resize(count);
        for (std::uint32_t i = 0; i < count; ++i) swept_[i].area = i;
    }
    // Areas that meet nothing go last and end before they begin, so that
    // the sweep never reaches them and never goes on from them.
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    for (Swept& s : swept_) {
        const AreaBounds& a = areas[s.area];
        s = finite(a) ? Swept{a.minX, a.maxX, a.minY, a.maxY, s.area, a.moves}
                      : Swept{kInfinity, -kInfinity, 0.0f, 0.0f, s.area, false};
    }
    Swept* const swept = swept_.data();
    packed_.clear();
    for (std::size_t k = 1; k < count; ++k) {
        const Swept moving = swept[k];
        std::size_t at = k;
        for (; at > 0 && swept[at - 1].minX > moving.minX; --at) swept[at] = swept[at - 1];
        swept[at] = moving;
    }
    for (std::size_t k = 0; k < count; ++k) {
        const Swept& a = swept[k];
        for (std::size_t m = k + 1; m < count && swept[m].minX < a.maxX; ++m) {
            const Swept& b = swept[m];
            if (!a.moves && !b.moves) continue;
            ++candidatePairs_;
            if (a.minY < b.maxY && b.minY < a.maxY) {
                // Lower index, then higher, packed into one number to sort by.
                const auto [low, high] = std::minmax(a.area, b.area);
                packed_.push_back(static_cast<std::uint64_t>(low) << 32 | high);
            }
        }
    }
    std::sort(packed_.begin(), packed_.end());
    for (const std::uint64_t pair : packed_)
        pairs.emplace_back(static_cast<std::uint32_t>(pair >> 32), static_cast<std::uint32_t>(pair));
}

}  // namespace engine
