#include <algorithm>

#include "engine/engine.h"
#include "engine/ui.h"
#include "engine/visuals.h"

namespace engine {
namespace {

bool drawnBy(const Camera& camera, const GameObject& object) {
    const int layer = object.layer();
    return layer >= 0 && layer < 32 && (camera.layerMask >> layer) & 1u;
}

// Filled in place at the end of the list: a DrawItem is large to move.
void addShape(DrawList& list, const GameObject& object, const ShapeVisual& visual, Vec2 centre, float unitsToPixels) {
    const Vec3 scale = object.worldScale();
    DrawItem& item = list.items.emplace_back();
    item.kind = DrawItem::Kind::Shape;
    item.objectName = object.name();
    const float w = visual.size.x * scale.x * unitsToPixels, h = visual.size.y * scale.y * unitsToPixels;
    item.rect = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    item.color = visual.fill;
    item.shape = visual.kind;
    item.outline = visual.outline;
    item.outlineWidth = visual.outlineWidth * unitsToPixels;
    item.cornerRadius = visual.cornerRadius * unitsToPixels;
    item.glyph = visual.glyph;
    item.glyphColor = visual.glyphColor;
    item.scale = {scale.x, scale.y};
}

}  // namespace

DrawList Engine::buildDrawList() const {
    DrawList list;
    list.screen = screen_;
    if (!scene_) return list;
    const auto& objects = scene_->objects();
    const Camera* main = scene_->mainCamera();
    // Objects are put in drawing order by sorting small (order, object)
    // keys; the items themselves are then made in place, never moved.
    using Key = std::pair<int, const GameObject*>;
    const auto byOrder = [](const Key& a, const Key& b) { return a.first < b.first; };
    std::vector<Key> keys;
    keys.reserve(objects.size());
    list.items.reserve(objects.size() + 1);
    for (const Camera* camera : scene_->cameras()) {
        if (camera->clear == ClearMode::SolidColor) {
            DrawItem& clear = list.items.emplace_back();
            clear.kind = DrawItem::Kind::Clear;
            clear.objectName = camera->gameObject().name();
            clear.rect = camera->pixelRect(screen_);
            clear.color = camera->clearColor;
        }
        // World shapes, lowest draw order first.
        keys.clear();
        for (const auto& object : objects) {
            if (object->isDestroyed() || !object->activeInHierarchy() || !drawnBy(*camera, *object)) continue;
            if (object->get<CanvasItem>()) continue;
            if (const auto* visual = object->get<ShapeVisual>()) keys.emplace_back(visual->drawOrder, object.get());
        }
        std::stable_sort(keys.begin(), keys.end(), byOrder);
        const float ppu = camera->pixelsPerUnit(screen_);
        for (const auto& [order, object] : keys) {
            const auto& visual = *object->get<ShapeVisual>();
            const Vec3 p = object->position();
            const Vec3 drawnAt{p.x + visual.offset.x, p.y + visual.offset.y, p.z};
            addShape(list, *object, visual, camera->worldToScreen(drawnAt, screen_), ppu);
        }

        if (camera != main) continue;
        // The UI canvas over the main camera's picture: each object's image,
        // shape and text together, objects by draw order.
        keys.clear();
        for (const auto& object : objects) {
            if (object->isDestroyed() || !object->activeInHierarchy() || !drawnBy(*camera, *object)) continue;
            const auto* item = object->get<CanvasItem>();
            if (!item) continue;
            if (object->get<Image>() || object->get<ShapeVisual>() || object->get<TextLabel>())
                keys.emplace_back(item->drawOrder, object.get());
        }
        std::stable_sort(keys.begin(), keys.end(), byOrder);
        const float scale = canvasScale();
        for (const auto& [order, object] : keys) {
            const auto* item = object->get<CanvasItem>();
            const Vec3 p = object->position();
            const Vec3 s = object->worldScale();
            const Vec2 centre = canvasToScreen({p.x, p.y}, main);
            const float w = item->size.x * s.x * scale, h = item->size.y * s.y * scale;
            const Rect rect{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
            if (const auto* image = object->get<Image>()) {
                DrawItem& d = list.items.emplace_back();
                d.kind = DrawItem::Kind::Image;
                d.objectName = object->name();
                d.rect = rect;
                d.color = image->color;
                d.fillAmount = std::clamp(image->fillAmount, 0.0f, 1.0f);
                d.cornerRadius = image->cornerRadius * scale;
                d.scale = {s.x, s.y};
            }
            if (const auto* visual = object->get<ShapeVisual>())
                addShape(list, *object, *visual, {centre.x + visual->offset.x * scale, centre.y + visual->offset.y * scale},
                         scale);
            if (const auto* label = object->get<TextLabel>()) {
                DrawItem& d = list.items.emplace_back();
                d.kind = DrawItem::Kind::Text;
                d.objectName = object->name();
                d.rect = rect;
                d.color = label->color;
                d.runs = label->runs();
                d.fontSize = label->fontSize * s.y * scale;
                d.align = label->align;
                d.scale = {s.x, s.y};
            }
        }
    }
    if (services_.ads && services_.ads->isShowing()) services_.ads->appendOverlay(list);
    return list;
}

}  // namespace engine
