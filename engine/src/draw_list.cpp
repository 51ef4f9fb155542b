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

DrawItem shapeItem(const GameObject& object, const ShapeVisual& visual, Vec2 centre, float unitsToPixels) {
    const Vec3 scale = object.worldScale();
    DrawItem item;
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
    return item;
}

}  // namespace

DrawList Engine::buildDrawList() const {
    DrawList list;
    list.screen = screen_;
    if (!scene_) return list;
    const Camera* main = scene_->mainCamera();
    for (const Camera* camera : scene_->cameras()) {
        if (camera->clear == ClearMode::SolidColor) {
            DrawItem clear;
            clear.kind = DrawItem::Kind::Clear;
            clear.objectName = camera->gameObject().name();
            clear.rect = camera->pixelRect(screen_);
            clear.color = camera->clearColor;
            list.items.push_back(std::move(clear));
        }
        // World shapes, lowest draw order first.
        std::vector<std::pair<int, DrawItem>> world;
        const float ppu = camera->pixelsPerUnit(screen_);
        for (const auto& object : scene_->objects()) {
            if (object->isDestroyed() || !object->activeInHierarchy() || !drawnBy(*camera, *object)) continue;
            if (object->get<CanvasItem>()) continue;
            if (const auto* visual = object->get<ShapeVisual>())
                world.emplace_back(visual->drawOrder,
                                   shapeItem(*object, *visual, camera->worldToScreen(object->position(), screen_), ppu));
        }
        std::stable_sort(world.begin(), world.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& entry : world) list.items.push_back(std::move(entry.second));

        if (camera != main) continue;
        // The UI canvas over the main camera's picture.
        std::vector<std::pair<int, std::vector<DrawItem>>> canvas;
        const float scale = canvasScale();
        for (const auto& object : scene_->objects()) {
            if (object->isDestroyed() || !object->activeInHierarchy() || !drawnBy(*camera, *object)) continue;
            const auto* item = object->get<CanvasItem>();
            if (!item) continue;
            const Vec3 p = object->position();
            const Vec3 s = object->worldScale();
            const Vec2 centre = canvasToScreen({p.x, p.y});
            const float w = item->size.x * s.x * scale, h = item->size.y * s.y * scale;
            const Rect rect{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
            std::vector<DrawItem> pieces;
            if (const auto* image = object->get<Image>()) {
                DrawItem d;
                d.kind = DrawItem::Kind::Image;
                d.objectName = object->name();
                d.rect = rect;
                d.color = image->color;
                d.fillAmount = std::clamp(image->fillAmount, 0.0f, 1.0f);
                d.cornerRadius = image->cornerRadius * scale;
                pieces.push_back(std::move(d));
            }
            if (const auto* visual = object->get<ShapeVisual>()) pieces.push_back(shapeItem(*object, *visual, centre, scale));
            if (const auto* label = object->get<TextLabel>()) {
                DrawItem d;
                d.kind = DrawItem::Kind::Text;
                d.objectName = object->name();
                d.rect = rect;
                d.color = label->color;
                d.runs = label->runs();
                d.fontSize = label->fontSize * s.y * scale;
                d.align = label->align;
                pieces.push_back(std::move(d));
            }
            if (!pieces.empty()) canvas.emplace_back(item->drawOrder, std::move(pieces));
        }
        std::stable_sort(canvas.begin(), canvas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& entry : canvas)
            for (auto& piece : entry.second) list.items.push_back(std::move(piece));
    }
    if (services_.ads && services_.ads->isShowing()) services_.ads->appendOverlay(list);
    return list;
}

}  // namespace engine
