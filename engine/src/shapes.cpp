/*
 * Answers each query on placed shapes by resolving them first, then calling the overload that
 * takes resolved shapes.
 */
#include "engine/shapes.h"

namespace engine {

bool overlaps(const PlacedShape& a, const PlacedShape& b) { return overlaps(resolve(a), resolve(b)); }

bool contains(const PlacedShape& s, Vec2 p) { return contains(resolve(s), p); }

Rect bounds(const PlacedShape& s) { return bounds(resolve(s)); }

}  // namespace engine
