#pragma once

#include <compare>
#include <optional>

#include "engine/math.h"
#include "engine/shapes.h"

namespace engine {

// Where a straight pointer path meets pointer areas.
//
// Edges and corners are decided by one rule, the same for a path and for a
// single point: everything is taken as if shifted a vanishingly small way to
// the right and, smaller still, upward. So a box holds the points of its left
// and bottom edges but not those of its right and top ones, a path running
// exactly along an edge lies on the side of it to the right (or above), and
// a path through the very point where four boxes meet passes, for an
// instant, through one of the two on the right of that point. No path can
// then slip between two boxes that touch only at a corner: with four boxes
// around a point, a path from one to the opposite one always enters a third.
// Circles keep their whole edge; a path that only grazes one misses it.

// A moment along a path: `at` is the fraction of the way from its start
// (0) to its end (1); the two nudges order moments that fall on the same
// fraction, by how the small shift to the right (first) and upward (second)
// moves them. Compared in that order.
struct PathMoment {
    double at = 0.0;
    double nudgeRight = 0.0;
    double nudgeUp = 0.0;
    friend auto operator<=>(const PathMoment&, const PathMoment&) = default;
};

// The stretch of a path inside one area: from `enter` to `leave`, never empty.
struct PathSpan {
    PathMoment enter;
    PathMoment leave;
};

// The stretch of the path from `from` to `to` (in the area's own units)
// inside `area`, or nothing if it misses. `screenTravel` is the same path's
// travel in screen pixels: the shift is made in pixels, so spans of areas in
// different units (world and canvas) are ordered alike.
std::optional<PathSpan> spanAlongPath(const ResolvedShape& area, Vec2 from, Vec2 to, Vec2 screenTravel);

// Whether the point lies in the area under the same rule.
bool holdsPointer(const ResolvedShape& area, Vec2 point);

}  // namespace engine
