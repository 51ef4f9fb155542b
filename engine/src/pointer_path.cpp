#include "engine/pointer_path.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr PathMoment kStart{0.0, 0.0, 0.0};
constexpr PathMoment kEnd{1.0, 0.0, 0.0};

// One axis of a box: the stretch of the path between the two edges `lo` and
// `hi`. The shift to the right (or up) by a pixel's vanishing fraction e moves
// each crossing earlier by e / travel, which `nudge` carries for its slot.
struct AxisStretch {
    PathMoment enter = kStart;
    PathMoment leave = kEnd;
    bool never = false;
};

AxisStretch axisStretch(float lo, float hi, double start, double travel, double screenTravel, bool right) {
    AxisStretch s;
    if (travel == 0.0 || screenTravel == 0.0) {
        // Along the axis the path stands still: shifted, it lies inside
        // exactly when the point is on or past `lo` and short of `hi`.
        s.never = !(lo <= start && start < hi);
        return s;
    }
    const double nudge = -1.0 / screenTravel;
    PathMoment atLo{(lo - start) / travel, right ? nudge : 0.0, right ? 0.0 : nudge};
    PathMoment atHi{(hi - start) / travel, atLo.nudgeRight, atLo.nudgeUp};
    if (travel > 0.0) {
        s.enter = atLo;
        s.leave = atHi;
    } else {
        s.enter = atHi;
        s.leave = atLo;
    }
    return s;
}

}  // namespace

std::optional<PathSpan> spanAlongPath(const ResolvedShape& area, Vec2 from, Vec2 to, Vec2 screenTravel) {
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    PathSpan span{kStart, kEnd};
    if (area.kind == Shape2D::Kind::Box) {
        const AxisStretch x = axisStretch(area.centre.x - area.half.x, area.centre.x + area.half.x, from.x, dx,
                                          screenTravel.x, true);
        const AxisStretch y = axisStretch(area.centre.y - area.half.y, area.centre.y + area.half.y, from.y, dy,
                                          screenTravel.y, false);
        if (x.never || y.never) return std::nullopt;
        span.enter = std::max({kStart, x.enter, y.enter});
        span.leave = std::min({kEnd, x.leave, y.leave});
    } else {
        const double fx = static_cast<double>(from.x) - area.centre.x;
        const double fy = static_cast<double>(from.y) - area.centre.y;
        const double r = area.radius;
        const double a = dx * dx + dy * dy;
        const double c = fx * fx + fy * fy - r * r;
        if (a == 0.0) {
            if (c > 0.0) return std::nullopt;
        } else {
            const double b = 2.0 * (fx * dx + fy * dy);
            const double disc = b * b - 4.0 * a * c;
            if (disc <= 0.0) return std::nullopt;  // a graze is a miss
            const double root = std::sqrt(disc);
            span.enter = std::max(kStart, PathMoment{(-b - root) / (2.0 * a), 0.0, 0.0});
            span.leave = std::min(kEnd, PathMoment{(-b + root) / (2.0 * a), 0.0, 0.0});
        }
    }
    if (!(span.enter < span.leave)) return std::nullopt;
    return span;
}

bool holdsPointer(const ResolvedShape& area, Vec2 point) {
    if (area.kind == Shape2D::Kind::Circle) return contains(area, point);
    return area.centre.x - area.half.x <= point.x && point.x < area.centre.x + area.half.x &&
           area.centre.y - area.half.y <= point.y && point.y < area.centre.y + area.half.y;
}

}  // namespace engine
