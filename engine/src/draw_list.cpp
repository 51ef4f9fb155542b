/*
 * Builds the list of everything to draw in a frame, from back to front. Each camera adds its clear
 * and its world shapes, and the main camera also adds the UI canvas; the scene fade and a showing
 * ad follow after the last camera. The helpers append at the end of the list, so the order of the
 * calls is the drawing order. Positions and sizes are turned into pixels here, with y growing
 * upwards.
 */
#include <algorithm>

#include "engine/areas.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "engine/visuals.h"

namespace engine {
namespace {

bool drawnBy(const Camera& camera, const GameObject& object) {
    const int layer = object.layer();
    // The range is tested first because shifting by a negative count, or by 32 or more, is
    // undefined. A mask of 5 draws layers 0 and 2.
    return layer >= 0 && layer < 32 && (camera.layerMask >> layer) & 1u;
}

// How a shadow sits under its shape, as shares of the shape's width: at
// rest, and how much further once picked up.
constexpr float kShadowDrop = 0.06f, kShadowDropLifted = 0.12f;
// The lifted share is added in proportion to the lift, so softness runs from 0.14 of the width to
// 0.28.
constexpr float kShadowSoftness = 0.14f, kShadowSoftnessLifted = 0.14f;
// The lifted part is negative: the shadow fades from 0.34 to 0.24 as the shape rises.
constexpr float kShadowAlpha = 0.34f, kShadowAlphaLifted = -0.1f;
// A picked-up shape is drawn this much larger.
constexpr float kLiftGrowth = 0.08f;

// Filled in place at the end of the list: a DrawItem is large to move.
void addShape(DrawList& list, const GameObject& object, const ShapeVisual& visual, Vec2 centre, float unitsToPixels) {
    const Vec3 scale = object.worldScale();
    // Clamping keeps a lift that overshoots from growing the shape past 1.08 times its size or
    // moving the shadow too far.
    const float lift = std::clamp(visual.lift, 0.0f, 1.0f);
    const float grow = 1.0f + kLiftGrowth * lift;
    const float w = visual.size.x * scale.x * unitsToPixels * grow, h = visual.size.y * scale.y * unitsToPixels * grow;
    // The shadow goes into the list before its shape and so lies beneath it.
    if (visual.shadow) {
        // The same outline, dark and soft, a little below and to the right.
        const float soft = w * (kShadowSoftness + kShadowSoftnessLifted * lift);
        const float drop = w * (kShadowDrop + kShadowDropLifted * lift);
        DrawItem& shadow = list.items.emplace_back();
        shadow.kind = DrawItem::Kind::Shape;
        shadow.objectName = object.name() + " Shadow";
        // At rest a shape 100 pixels wide has soft 14 and drop 6: its shadow is 114 wide, with its
        // centre 3 pixels to the right and 6 down.
        shadow.rect = {centre.x - (w + soft) * 0.5f + drop * 0.5f, centre.y - (h + soft) * 0.5f - drop, w + soft, h + soft};
        shadow.color = Color{0.0f, 0.0f, 0.0f, kShadowAlpha + kShadowAlphaLifted * lift};
        shadow.shape = visual.kind;
        // The rectangle reaches out by half of soft on each side, so the corners are widened as
        // well.
        shadow.cornerRadius = (visual.cornerRadius * unitsToPixels + soft * 0.5f) * grow;
        shadow.softness = soft;
        shadow.scale = {scale.x * grow, scale.y * grow};
    }
    // This may move the items to new storage, so the shadow reference must not be used from here
    // on.
    DrawItem& item = list.items.emplace_back();
    item.kind = DrawItem::Kind::Shape;
    item.objectName = object.name();
    item.rect = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    item.color = visual.fill;
    item.shape = visual.kind;
    item.outline = visual.outline;
    // The outline takes neither the object's scale nor the lift, so a picked-up shape keeps its
    // line width.
    item.outlineWidth = visual.outlineWidth * unitsToPixels;
    item.cornerRadius = visual.cornerRadius * unitsToPixels * grow;
    item.shading = visual.shading;
    item.glyph = visual.glyph;
    item.glyphColor = visual.glyphColor;
    item.scale = {scale.x * grow, scale.y * grow};
}

// The keyboard's ring around `object`: its pointer box, else its shape,
// else its canvas rectangle, plus the margin; round around a round shape.
void addFocusRing(DrawList& list, const GameObject& object, const FocusRing& ring, Vec2 centre, float unitsToPixels) {
    Vec2 size{0.0f, 0.0f};
    bool round = false;
    float corner = 0.0f;
    const auto* visual = object.get<ShapeVisual>();
    if (const auto* area = object.get<PointerArea>(); area && area->shape.kind == Shape2D::Kind::Box) {
        // The box stores half sizes, so they are doubled to compare with the full sizes used by
        // the other cases.
        size = {area->shape.halfSize.x * 2.0f, area->shape.halfSize.y * 2.0f};
        if (visual && visual->kind == ShapeKind::RoundedRect) corner = visual->cornerRadius;
    } else if (visual) {
        size = visual->size;
        round = visual->kind == ShapeKind::Circle;
        corner = visual->cornerRadius;
    } else if (const auto* item = object.get<CanvasItem>()) {
        size = item->size;
    }
    const Vec3 scale = object.worldScale();
    const float w = (size.x * scale.x + 2.0f * ring.margin) * unitsToPixels;
    const float h = (size.y * scale.y + 2.0f * ring.margin) * unitsToPixels;
    // The margin is already counted, so an object without any size still gets a small ring if the
    // margin is positive.
    if (w <= 0.0f || h <= 0.0f) return;
    DrawItem& item = list.items.emplace_back();
    item.kind = DrawItem::Kind::Shape;
    item.objectName = object.name() + " Focus";
    item.rect = {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
    // The fill is fully transparent, so the ring can lie over the object without hiding it.
    item.color = Color{0.0f, 0.0f, 0.0f, 0.0f};
    item.shape = round ? ShapeKind::Circle : ShapeKind::RoundedRect;
    item.outline = ring.color;
    item.outlineWidth = ring.width * unitsToPixels;
    // Adding the margin keeps the ring parallel to the corner: a corner of 0.2 with a margin of
    // 0.1 gives a radius of 0.3.
    item.cornerRadius = (corner + ring.margin) * unitsToPixels;
}

}  // namespace

DrawList Engine::buildDrawList() const {
    DrawList list;
    list.screen = screen_;
    // Without a scene the list holds just the screen size; the fade and the ad are left out too.
    if (!scene_) return list;
    const auto& objects = scene_->objects();
    const Camera* main = scene_->mainCamera();
    // Objects are put in drawing order by sorting small (order, object)
    // keys; the items themselves are then made in place, never moved.
    using Key = std::pair<int, const GameObject*>;
    // Pointers are left out of the comparison. With the stable sort, objects of equal order stay
    // in the scene's order, where comparing addresses could change it from run to run.
    const auto byOrder = [](const Key& a, const Key& b) { return a.first < b.first; };
    std::vector<Key> keys;
    keys.reserve(objects.size());
    // A starting size and no limit: shadows, labels and further cameras can take the list beyond
    // it.
    list.items.reserve(objects.size() + 1);
    const GameObject* focused = focusRing_.target.get();
    // This picks one of two places for the ring: among the world shapes, or above the canvas.
    const bool focusOnCanvas = focused && focused->get<CanvasItem>();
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
            // Canvas objects wait for the second pass; taken here, their shapes would be drawn
            // twice, once in world units.
            if (object->get<CanvasItem>()) continue;
            if (const auto* visual = object->get<ShapeVisual>()) keys.emplace_back(visual->drawOrder, object.get());
        }
        std::stable_sort(keys.begin(), keys.end(), byOrder);
        const float ppu = camera->pixelsPerUnit(screen_);
        for (const auto& [order, object] : keys) {
            const auto& visual = *object->get<ShapeVisual>();
            const Vec3 p = object->position();
            // The offset and flourish move the picture and leave the object's own position alone.
            const Vec3 drawnAt{p.x + visual.offset.x + visual.flourish.x, p.y + visual.offset.y + visual.flourish.y, p.z};
            addShape(list, *object, visual, camera->worldToScreen(drawnAt, screen_), ppu);
        }
        // Limited to the main camera, so several cameras do not each add a ring. Coming before the
        // canvas, it stays under the UI.
        if (focused && !focusOnCanvas && focused->activeInHierarchy() && drawnBy(*camera, *focused) && camera == main)
            addFocusRing(list, *focused, focusRing_, camera->worldToScreen(focused->position(), screen_), ppu);

        // The canvas is laid out once, however many cameras there are.
        if (camera != main) continue;
        // The UI canvas over the main camera's picture: each object's image,
        // shape and text together, objects by draw order.
        keys.clear();
        for (const auto& object : objects) {
            if (object->isDestroyed() || !object->activeInHierarchy() || !drawnBy(*camera, *object)) continue;
            const auto* item = object->get<CanvasItem>();
            if (!item) continue;
            // A canvas object with nothing to show gets no key.
            if (object->get<Image>() || object->get<ShapeVisual>() || object->get<TextLabel>())
                keys.emplace_back(item->drawOrder, object.get());
        }
        std::stable_sort(keys.begin(), keys.end(), byOrder);
        // On the canvas this scale takes the place of the camera's pixels per unit.
        const float scale = canvasScale();
        for (const auto& [order, object] : keys) {
            const auto* item = object->get<CanvasItem>();
            const Vec3 p = object->position();
            const Vec3 s = object->worldScale();
            const Vec2 centre = canvasToScreen({p.x, p.y}, main);
            // A width of 200 with an object scale of 1 and a canvas scale of 1.5 gives 300 pixels,
            // 150 to each side of the centre.
            const float w = item->size.x * s.x * scale, h = item->size.y * s.y * scale;
            const Rect rect{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
            const auto* button = object->get<Button>();
            // The image and the label below share this look, so a button's parts change together;
            // objects without a button use Normal.
            const Button::Look look = button ? button->look() : Button::Look::Normal;
            if (const auto* image = object->get<Image>()) {
                DrawItem& d = list.items.emplace_back();
                d.kind = DrawItem::Kind::Image;
                d.objectName = object->name();
                d.rect = rect;
                d.color = buttonLookColor(image->color, look, false);
                d.fillAmount = std::clamp(image->fillAmount, 0.0f, 1.0f);
                d.cornerRadius = image->cornerRadius * scale;
                d.scale = {s.x, s.y};
            }
            if (const auto* visual = object->get<ShapeVisual>())
                addShape(list, *object, *visual,
                         {centre.x + (visual->offset.x + visual->flourish.x) * scale,
                          centre.y + (visual->offset.y + visual->flourish.y) * scale},
                         scale);
            // Text comes last within its object, so it stays readable over the image and shape.
            if (const auto* label = object->get<TextLabel>()) {
                DrawItem& d = list.items.emplace_back();
                d.kind = DrawItem::Kind::Text;
                d.objectName = object->name();
                d.rect = rect;
                d.color = buttonLookColor(label->color, look, true);
                d.runs = label->runs();
                // The font follows the vertical scale alone; stretching an object sideways does
                // not enlarge its letters.
                d.fontSize = label->fontSize * s.y * scale;
                d.align = label->align;
                d.scale = {s.x, s.y};
            }
        }
    }
    // Added after the camera loop, so neither the canvas nor a later camera's picture can cover
    // it.
    if (focused && focusOnCanvas && focused->activeInHierarchy()) {
        const Vec3 p = focused->position();
        addFocusRing(list, *focused, focusRing_, canvasToScreen({p.x, p.y}, main), canvasScale());
    }
    // At zero cover no item is added, so an ordinary frame does not pay for a transparent sheet
    // over the whole screen.
    if (const float cover = sceneFadeCover(); cover > 0.0f) {
        DrawItem& fade = list.items.emplace_back();
        fade.kind = DrawItem::Kind::Image;
        fade.objectName = "Scene Fade";
        fade.rect = {0.0f, 0.0f, static_cast<float>(screen_.width), static_cast<float>(screen_.height)};
        fade.color = Color{0.0f, 0.0f, 0.0f, cover};
    }
    // The ad comes after the fade and is therefore not darkened by it.
    if (services_.ads && services_.ads->isShowing()) services_.ads->appendOverlay(list);
    return list;
}

}  // namespace engine
