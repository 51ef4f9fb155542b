/*
 * Lets a script on the page read the running game as JSON: the scene, the screen, the visible
 * objects with their boxes, and the state of the round. installTestHook must run first, since it
 * stores the engine and renderer that the exported functions look at on every later call. The
 * probe walks the current scene and passes one Json writer through the helpers, each appending its
 * part. Each exported function returns a pointer into a static string of its own, so the page must
 * copy the text before calling that function again.
 */
#include "test_hook.h"

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "browser_calls_hook.h"
#include "engine/areas.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "engine/visuals.h"
#include "engine/web/web_renderer.h"
#include "game/correct_pos.h"
#include "game/game_play.h"
#include "game/move.h"
#include "game/panel_detect.h"
#include "game/timer.h"
#include "game/object_names.h"

namespace quartet::web {
namespace {

// Borrowed, not owned: the engine and the renderer must outlive the page's calls. The probe reads
// the renderer whenever this is set, so the two are set together.
engine::Engine* probed = nullptr;
const engine::web::WebRenderer* drawing = nullptr;

// Appends to one string and works out the commas itself. fresh_ is true at the start, after an
// opening bracket and after a key, where the next item takes no comma:
// open('{').key("a").value(1.0).key("b") gives {"a":1,"b": so far. Pairing brackets and naming
// each member of an object is left to the caller.
class Json {
public:
    // The text goes in unquoted and unescaped, so it must already be valid JSON.
    Json& raw(const std::string& text) {
        comma();
        out_ += text;
        return *this;
    }
    Json& key(const char* name) {
        comma();
        string(name);
        out_ += ':';
        fresh_ = true;
        return *this;
    }
    // Text must arrive as a std::string: a bare char pointer would pick the bool overload. An int
    // would be ambiguous between double and bool, hence the casts to double at the calls.
    Json& value(const std::string& text) {
        comma();
        string(text);
        return *this;
    }
    Json& value(double number) {
        char text[32];
        // Keeps six significant digits: 1234.5678 is written as 1234.57.
        std::snprintf(text, sizeof text, "%.6g", number);
        return raw(text);
    }
    Json& value(bool flag) { return raw(flag ? "true" : "false"); }
    Json& open(char bracket) {
        comma();
        out_ += bracket;
        fresh_ = true;
        return *this;
    }
    Json& close(char bracket) {
        out_ += bracket;
        // A closed bracket is a finished item, even an empty one, so whatever follows it needs a
        // comma.
        fresh_ = false;
        return *this;
    }
    const std::string& text() const { return out_; }

private:
    void comma() {
        if (!fresh_ && !out_.empty()) out_ += ',';
        fresh_ = false;
    }
    void string(const std::string& text) {
        out_ += '"';
        for (unsigned char c : text) {
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += static_cast<char>(c);
            } else if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out_ += escaped;
            } else {
                out_ += static_cast<char>(c);
            }
        }
        out_ += '"';
    }
    std::string out_;
    bool fresh_ = true;
};

// A rect in canvas pixels with the origin top-left, as the page sees it.
void box(Json& j, engine::Vec2 centre, engine::Vec2 size, int screenHeight) {
    // The engine's y counts up from the bottom, so at height 800 a centre at 700 is reported as
    // 100. x and y are the box's centre, not its corner.
    j.key("x").value(centre.x).key("y").value(screenHeight - centre.y).key("w").value(size.x).key("h").value(size.y);
}

void object(Json& j, engine::Engine& e, const engine::GameObject& o) {
    const engine::Camera* main = o.scene().mainCamera();
    const int height = e.screen().height;
    const engine::Vec3 p = o.position();
    const engine::Vec3 s = o.worldScale();
    const auto* canvas = o.get<engine::CanvasItem>();
    engine::Vec2 centre{p.x, p.y};
    float unit = 1.0f;
    // Canvas items and world objects reach pixels by different scales. With neither a canvas item
    // nor a camera, the position stays as it is and one unit counts as one pixel.
    if (canvas) {
        centre = e.canvasToScreen({p.x, p.y}, main);
        unit = e.canvasScale();
    } else if (main) {
        centre = main->worldToScreen(p, e.screen());
        unit = main->pixelsPerUnit(e.screen());
    }
    engine::Vec2 size{0.0f, 0.0f};
    if (canvas) size = canvas->size;
    // For a world object the pointer area decides the size ahead of the visual, so the box is what
    // can be pressed. Boxes store half sizes and other shapes a radius, hence the doubling: a
    // radius of 0.5 gives 1 by 1 before scaling.
    if (const auto* area = o.get<engine::PointerArea>(); area && !canvas) {
        size = area->shape.kind == engine::Shape2D::Kind::Box
                   ? engine::Vec2{area->shape.halfSize.x * 2.0f, area->shape.halfSize.y * 2.0f}
                   : engine::Vec2{area->shape.radius * 2.0f, area->shape.radius * 2.0f};
    } else if (const auto* visual = o.get<engine::ShapeVisual>(); visual && !canvas) {
        size = visual->size;
    }
    j.open('{').key("name").value(o.name());
    if (!o.label().empty()) j.key("label").value(o.label());
    box(j, centre, {size.x * s.x * unit, size.y * s.y * unit}, height);
    if (o.get<engine::PointerArea>()) j.key("pointer").value(true);
    if (const auto* label = o.get<engine::TextLabel>()) j.key("text").value(label->text);
    if (const auto* button = o.get<engine::Button>()) j.key("interactable").value(button->interactable);
    if (const auto* move = o.get<Move>()) {
        j.key("ball").open('{').key("color").value(static_cast<double>(move->color));
        j.key("number").value(static_cast<double>(move->number)).key("held").value(move->onmousedown).close('}');
    }
    if (const auto* cell = o.get<PanelDetect>())
        j.key("cell").open('{').key("color").value(static_cast<double>(cell->color)).close('}');
    if (const auto* slot = o.get<CorrectPos>()) {
        j.key("slot").open('[').value(static_cast<double>(slot->Group)).value(static_cast<double>(slot->Panel)).close(']');
    }
    j.close('}');
}

void round(Json& j, const GamePlay& play) {
    j.key("round").open('{');
    j.key("type").value(static_cast<double>(play.gameType));
    j.key("youWin").value(play.youWin).key("youLose").value(play.youLose);
    j.key("pause").value(play.pause).key("noInternet").value(play.noInternet);
    j.key("correct").open('[').value(play.correct).value(play.correct1).value(play.correct2).value(play.correct3).close(']');
    // The slot record: the ball resting in each slot, by group and panel.
    j.key("record").open('[');
    for (const auto& group : play.ABCDBalls) {
        j.open('[');
        // An empty slot is written as "", so a ball's place in the list still tells its panel.
        for (const auto& ball : group.abcdBalls) j.value(ball ? ball->name() : std::string());
        j.close(']');
    }
    j.close(']');
    if (play.timer) {
        j.key("timespend").value(play.timer->timespend).key("usingTimer").value(play.timer->usingTimer);
    }
    j.close('}');
}

}  // namespace

void installTestHook(engine::Engine& engine, const engine::web::WebRenderer& renderer) {
    probed = &engine;
    drawing = &renderer;
    // Comes last, so the pointers are already set when the page gets its way in.
    qw_expose_probe();
}

}  // namespace quartet::web

// The planner's moves for the board as it stands, as routes on the canvas.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quartet_web_plan() {
    static std::string text;
    text = quartet::web::probed ? quartet::web::planFor(*quartet::web::probed) : std::string("{\"error\":\"no game\"}");
    return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* quartet_web_probe() {
    using quartet::web::Json;
    static std::string text;
    engine::Engine* e = quartet::web::probed;
    Json j;
    j.open('{');
    const engine::Scene* scene = e ? e->scene() : nullptr;
    // -1 stands for no scene, whether the engine or just its scene is absent.
    j.key("scene").value(scene ? static_cast<double>(scene->buildIndex()) : -1.0);
    if (e) {
        j.key("frame").value(static_cast<double>(e->frameCount()));
        j.key("screen").open('[').value(static_cast<double>(e->screen().width)).value(static_cast<double>(e->screen().height)).close(']');
        j.key("adShowing").value(e->ads().isShowing());
        // Frames put on the canvas, and frames left alone as unchanged.
        j.key("drawn").value(static_cast<double>(quartet::web::drawing->framesDrawn()));
        j.key("skipped").value(static_cast<double>(quartet::web::drawing->framesSkipped()));
    }
    if (scene) {
        if (const engine::Camera* main = scene->mainCamera()) {
            // Here x and y are the top-left corner, unlike an object's centre. With height 800, a
            // rect at y 50 that is 600 high has its top at 800 - 650 = 150.
            const engine::Rect v = main->pixelRect(e->screen());
            j.key("viewport").open('{').key("x").value(v.x).key("y").value(e->screen().height - (v.y + v.height));
            j.key("w").value(v.width).key("h").value(v.height).close('}');
        }
        j.key("objects").open('[');
        for (const auto& o : scene->objects()) {
            // Templates, destroyed objects and those switched off, themselves or through a parent,
            // are left out.
            if (o->isTemplate() || o->isDestroyed() || !o->activeInHierarchy()) continue;
            if (!o->get<engine::PointerArea>() && !o->get<engine::ShapeVisual>() && !o->get<engine::TextLabel>()) continue;
            quartet::web::object(j, *e, *o);
        }
        j.close(']');
        // The round key appears only in a scene that has this object with its GamePlay, so a
        // script must allow for its absence.
        if (const engine::GameObject* g = scene->find(quartet::names::kGamePlay))
            if (const auto* play = g->get<quartet::GamePlay>()) quartet::web::round(j, *play);
    }
    j.close('}');
    // The writer ends with this call, so its text is copied to the static string first.
    text = j.text();
    return text.c_str();
}
