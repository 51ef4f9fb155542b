#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

// An area's bounds for the broad phase, in world units. Two areas that
// never move are not paired (as static bodies in a physics engine).
struct AreaBounds {
    float minX, minY, maxX, maxY;
    bool moves;
};

// Finds the pairs of areas whose bounds meet (interiors intersect; touching
// edges do not count), in time near-linear in the number of areas however
// they are arranged. Beyond a board's worth (swept along x, their order kept
// from call to call), areas are filed in the squares
// of a uniform grid about as wide as an average area, and only areas sharing
// a square are compared. Each pair is compared in one square only, the first both cover. Areas
// that would cover many squares (a frame around a board) are compared with
// every other area instead; there are few of those.
class BroadPhase {
public:
    // An area covering more squares than this is compared with all others.
    static constexpr int kMostSquaresPerArea = 16;
    // Up to this many areas (a board's worth) a sweep along x does, cheaper
    // than filing them in squares.
    static constexpr std::size_t kDirectAreas = 40;

    // Replaces `pairs` with the index pairs (lower index first) of `areas`
    // whose bounds meet and of which at least one moves, sorted. Areas with a bound that is
    // not a finite number meet nothing.
    void findPairs(const std::vector<AreaBounds>& areas, std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs);

    // Pairs whose bounds the last call compared: the broad phase's own work,
    // kept for statistics.
    std::size_t candidatePairs() const { return candidatePairs_; }

private:
    struct Filed {
        std::int32_t squareX, squareY;
        std::uint32_t area;
    };
    // The squares an area covers, inclusive.
    struct Span {
        std::int32_t x0, y0, x1, y1;
    };

    void sweep(const std::vector<AreaBounds>& areas, std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs);

    std::size_t candidatePairs_ = 0;
    // An area as the sweep reads it, its bounds side by side with the next
    // area's in the order of their left edges.
    struct Swept {
        float minX, maxX, minY, maxY;
        std::uint32_t area;
        bool moves;
    };
    std::vector<Swept> swept_;  // in the order of the last call, sorted again each call
    std::vector<std::uint64_t> packed_;  // the sweep's pairs, each packed into one number
    // Scratch lists, kept to spare allocations every step.
    std::vector<Span> spans_;
    std::vector<std::uint32_t> large_;
    std::vector<std::uint32_t> ordinary_;
    std::vector<Filed> filed_;
    std::vector<Filed> sorted_;
    std::vector<std::uint32_t> bucketStart_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> found_;
    std::vector<std::uint32_t> firstStart_;
};

}  // namespace engine
