/*
 * Turns the current scene into one JSON value, built afresh on each call with nothing kept in
 * between. gameView writes the screen-wide fields, passes each live object that has a pointer
 * area, shape, label or image to object(), and adds round() when a GamePlay component is found.
 * Vertical positions are flipped on the way out, because the engine measures y from the bottom.
 * Keys that do not apply are left out rather than written as null, so a reader must test for them.
 */
#include "automation/game_view.h"

#include "engine/areas.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "engine/visuals.h"
#include "game/correct_pos.h"
#include "game/game_play.h"
#include "game/move.h"
#include "game/object_names.h"
#include "game/panel_detect.h"
#include "game/timer.h"

namespace quartet::automation {
namespace {

using nlohmann::json;

json object(const engine::Engine& e, const engine::GameObject& o) {
    const engine::Camera* main = o.scene().mainCamera();
    const int height = e.screen().height;
    const engine::Vec3 p = o.position();
    const engine::Vec3 s = o.worldScale();
    const auto* canvas = o.get<engine::CanvasItem>();
    // Position and pixels per unit come from the canvas or else the main camera; with neither, the
    // raw world x and y go out at one pixel per unit.
    engine::Vec2 centre{p.x, p.y};
    float unit = 1.0f;
    if (canvas) {
        centre = e.canvasToScreen({p.x, p.y}, main);
        unit = e.canvasScale();
    } else if (main) {
        centre = main->worldToScreen(p, e.screen());
        unit = main->pixelsPerUnit(e.screen());
    }
    engine::Vec2 size{0.0f, 0.0f};
    if (canvas) size = canvas->size;
    // A canvas item's own size wins; otherwise the touch area comes before the drawn shape. Areas
    // store half extents, so a circle of radius 0.3 gives 0.6 by 0.6. An object with none of these
    // reports a zero size but still has its position.
    if (const auto* area = o.get<engine::PointerArea>(); area && !canvas) {
        size = area->shape.kind == engine::Shape2D::Kind::Box
                   ? engine::Vec2{area->shape.halfSize.x * 2.0f, area->shape.halfSize.y * 2.0f}
                   : engine::Vec2{area->shape.radius * 2.0f, area->shape.radius * 2.0f};
    } else if (const auto* visual = o.get<engine::ShapeVisual>(); visual && !canvas) {
        size = visual->size;
    }
    json out = {{"name", o.name()}};
    if (!o.label().empty()) out["label"] = o.label();
    // x and y are the centre, w and h the full extents: a width of 1 at scale 2 and 96 pixels per
    // unit gives 192.
    out["x"] = centre.x;
    out["y"] = height - centre.y;
    out["w"] = size.x * s.x * unit;
    out["h"] = size.y * s.y * unit;
    if (o.get<engine::PointerArea>()) out["pointer"] = true;
    if (const auto* label = o.get<engine::TextLabel>()) out["text"] = label->text;
    if (const auto* button = o.get<engine::Button>()) out["interactable"] = button->interactable;
    if (const auto* move = o.get<Move>())
        out["ball"] = {{"color", static_cast<int>(move->color)}, {"number", move->number}, {"held", move->onmousedown}};
    if (const auto* cell = o.get<PanelDetect>()) out["cell"] = {{"color", static_cast<int>(cell->color)}};
    if (const auto* slot = o.get<CorrectPos>()) out["slot"] = json::array({slot->Group, slot->Panel});
    return out;
}

json round(const GamePlay& play) {
    json out = {{"type", static_cast<int>(play.gameType)},
                {"youWin", play.youWin},
                {"youLose", play.youLose},
                {"pause", play.pause},
                {"noInternet", play.noInternet},
                {"correct", json::array({play.correct, play.correct1, play.correct2, play.correct3})}};
    // The slot record: the ball resting in each slot, by group and panel.
    json record = json::array();
    for (const auto& group : play.ABCDBalls) {
        json panels = json::array();
        // An empty slot becomes an empty string, so places in the array still match the panel
        // indexes.
        for (const auto& ball : group.abcdBalls) panels.push_back(ball ? ball->name() : std::string());
        record.push_back(std::move(panels));
    }
    out["record"] = std::move(record);
    if (play.timer) {
        out["timespend"] = play.timer->timespend;
        out["usingTimer"] = play.timer->usingTimer;
    }
    return out;
}

}  // namespace

json gameView(engine::Engine& e) {
    const engine::Scene* scene = e.scene();
    json out = {{"scene", scene ? scene->buildIndex() : -1},
                {"frame", e.frameCount()},
                {"screen", json::array({e.screen().width, e.screen().height})},
                {"adShowing", e.ads().isShowing()}};
    if (!scene) return out;
    if (const engine::Camera* main = scene->mainCamera()) {
        const engine::Rect v = main->pixelRect(e.screen());
        // The rectangle's y is its lower edge, so its top is y plus height before the flip: on a
        // 960-pixel screen, y 100 and height 700 give 160.
        out["viewport"] = {{"x", v.x}, {"y", e.screen().height - (v.y + v.height)}, {"w", v.width}, {"h", v.height}};
    }
    json objects = json::array();
    for (const auto& o : scene->objects()) {
        if (o->isTemplate() || o->isDestroyed() || !o->activeInHierarchy()) continue;
        if (!o->get<engine::PointerArea>() && !o->get<engine::ShapeVisual>() && !o->get<engine::TextLabel>() &&
            !o->get<engine::Image>())
            continue;
        objects.push_back(object(e, *o));
    }
    out["objects"] = std::move(objects);
    if (const engine::GameObject* g = scene->find(quartet::names::kGamePlay))
        if (const auto* play = g->get<GamePlay>()) out["round"] = round(*play);
    return out;
}

}  // namespace quartet::automation
