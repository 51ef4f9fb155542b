// Which object the pointer is over: at one pixel (the hit test) and along a
// straight path between two pixels (the sweep that lets no fast motion skip
// an area it crossed).
#include <algorithm>

#include "engine/areas.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/pointer_path.h"
#include "engine/scene.h"
#include "engine/visuals.h"

namespace engine {

// A pointer area that can take the pointer now, with what decides between
// it and others under the same point.
struct Scene::LiveTarget {
    GameObject* object;
    const ResolvedShape* placed;
    bool canvas;  // in canvas units, ahead of every world object
    float depth;  // world objects: nearer the viewer (lower) wins
    int order;    // canvas: draw order; world: the shape visual's draw order
};

// Whether `later` (listed after `best`) takes the pointer from it: canvas
// items before world objects, then the higher draw order for canvas items or
// the lower depth and then the higher draw order for world objects; on a
// tie, the one listed later (drawn on top).
bool Scene::takesOver(const LiveTarget& later, const LiveTarget& best) {
    if (later.canvas != best.canvas) return later.canvas;
    if (later.canvas) return later.order >= best.order;
    return later.depth < best.depth || (later.depth == best.depth && later.order >= best.order);
}

const ResolvedShape* Scene::placedIfLive(const PointerTarget& target) const {
    const GameObject* object = target.object;
    if (object->isDestroyed() || !object->activeInHierarchy()) return nullptr;
    return &place(target.placement, target.area->shape, *object).resolved;
}

// Looked up only for areas under the pointer: most are not.
Scene::LiveTarget Scene::rankOf(const PointerTarget& target, const ResolvedShape* placed) {
    GameObject* object = target.object;
    if (const CanvasItem* item = object->get<CanvasItem>()) return {object, placed, true, 0.0f, item->drawOrder};
    const ShapeVisual* visual = object->get<ShapeVisual>();
    return {object, placed, false, object->position().z, visual ? visual->drawOrder : 0};
}

GameObject* Scene::hitTest(Vec2 pixel) const {
    // The camera is looked up once for both mappings of the point.
    const Camera* camera = mainCamera();
    const Vec2 canvasPoint = engine_->screenToCanvas(pixel, camera);
    const Vec2 worldPoint = camera ? camera->screenToWorld(pixel, engine_->screen()) : Vec2{};
    LiveTarget best{};
    bool found = false;
    for (const PointerTarget& area : pointerAreas_) {
        const ResolvedShape* placed = placedIfLive(area);
        if (!placed) continue;
        const bool inCanvas = holdsPointer(*placed, canvasPoint);
        const bool inWorld = camera && holdsPointer(*placed, worldPoint);
        if (!inCanvas && !inWorld) continue;
        const LiveTarget target = rankOf(area, placed);
        if (!(target.canvas ? inCanvas : inWorld)) continue;
        if (!found || takesOver(target, best)) best = target;
        found = true;
    }
    return found ? best.object : nullptr;
}

void Scene::pointerPath(Vec2 fromPixel, Vec2 toPixel, std::vector<GameObject*>& out) const {
    out.clear();
    const Camera* camera = mainCamera();
    const Vec2 canvasFrom = engine_->screenToCanvas(fromPixel, camera);
    const Vec2 canvasTo = engine_->screenToCanvas(toPixel, camera);
    const ScreenSize screen = engine_->screen();
    const Vec2 worldFrom = camera ? camera->screenToWorld(fromPixel, screen) : Vec2{};
    const Vec2 worldTo = camera ? camera->screenToWorld(toPixel, screen) : Vec2{};
    const Vec2 travel{toPixel.x - fromPixel.x, toPixel.y - fromPixel.y};

    struct Crossed {
        LiveTarget target;
        PathSpan span;
    };
    std::vector<Crossed> crossed;
    std::vector<PathMoment> moments{PathMoment{0.0, 0.0, 0.0}, PathMoment{1.0, 0.0, 0.0}};
    for (const PointerTarget& area : pointerAreas_) {
        const ResolvedShape* placed = placedIfLive(area);
        if (!placed) continue;
        const auto inCanvas = spanAlongPath(*placed, canvasFrom, canvasTo, travel);
        const auto inWorld = camera ? spanAlongPath(*placed, worldFrom, worldTo, travel) : std::nullopt;
        if (!inCanvas && !inWorld) continue;
        const LiveTarget target = rankOf(area, placed);
        const auto& span = target.canvas ? inCanvas : inWorld;
        if (!span) continue;
        crossed.push_back({target, *span});
        moments.push_back(span->enter);
        moments.push_back(span->leave);
    }
    std::sort(moments.begin(), moments.end());
    moments.erase(std::unique(moments.begin(), moments.end()), moments.end());

    // Between two neighbouring moments the same areas hold the path; the
    // one that would win the hit test there is the object the pointer is over.
    for (std::size_t i = 0; i + 1 < moments.size(); ++i) {
        const LiveTarget* best = nullptr;
        for (const Crossed& c : crossed)
            if (c.span.enter <= moments[i] && moments[i + 1] <= c.span.leave && (!best || takesOver(c.target, *best)))
                best = &c.target;
        GameObject* over = best ? best->object : nullptr;
        if (out.empty() || out.back() != over) out.push_back(over);
    }
    // Rounding aside, the end agrees with the hit test there; where it does
    // not, the hit test has the last word, as it will once the pointer rests.
    GameObject* atEnd = hitTest(toPixel);
    if (out.empty() || out.back() != atEnd) out.push_back(atEnd);
}

}  // namespace engine
