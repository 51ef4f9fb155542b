#include "engine/keyboard_pointer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "engine/visuals.h"

namespace engine {
namespace {

bool live(const GameObject* object) { return object && !object->isDestroyed() && object->activeInHierarchy(); }

// Where the object's centre is on the screen, in engine pixels.
Vec2 screenCentre(const Engine& engine, const GameObject& object) {
    const Vec3 p = object.position();
    if (object.get<CanvasItem>()) return engine.canvasToScreen({p.x, p.y});
    const Camera* camera = engine.scene() ? engine.scene()->mainCamera() : nullptr;
    return camera ? camera->worldToScreen(p, engine.screen()) : Vec2{p.x, p.y};
}

// A click there would reach the object itself, not something over it.
bool reachable(const Engine& engine, const GameObject& object) {
    return engine.scene() && engine.scene()->hitTest(screenCentre(engine, object)) == &object;
}

// A place on the board with something of the board in front of it (a ball):
// the thing a press there would pick up. UI over the place does not count.
GameObject* inFront(const Engine& engine, const GameObject& place) {
    GameObject* hit = engine.scene() ? engine.scene()->hitTest(screenCentre(engine, place)) : nullptr;
    return hit && hit != &place && !hit->get<CanvasItem>() ? hit : nullptr;
}

// The mouse or a finger holds the pointer as the keyboard is about to press
// with it: the hold ends where it stands first. Moving the held pointer to
// the keyboard's place would drag whatever it holds along the way, and a
// second press would take the first one's release, leaving it held.
void endOtherHold(Engine& engine) {
    if (engine.pointerHeldAfterQueue()) engine.pointerUp(engine.pointerPositionAfterQueue());
}

void click(Engine& engine, Vec2 at) {
    endOtherHold(engine);
    engine.pointerMove(at);
    engine.pointerDown(at);
    engine.pointerUp(at);
}

std::vector<GameObject*> navigablePlaces(const Engine& engine) {
    std::vector<GameObject*> places;
    if (!engine.scene()) return places;
    for (const auto& object : engine.scene()->objects())
        if (live(object.get()) && object->get<KeyNavigable>()) places.push_back(object.get());
    return places;
}

}  // namespace

bool KeyboardPointer::acts(Key key, bool repeat) {
    return !repeat || key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down;
}

void KeyboardPointer::flushGlide(Engine& engine) {
    while (!glide_.empty()) pump(engine);
}

void KeyboardPointer::pump(Engine& engine) {
    if (holding_ && !cursor_) holding_ = false;  // the scene that had the press is gone
    // The cursor's ring hides while something of the screen covers its place
    // (the pause panel over the board), and shows again when it is uncovered.
    if (GameObject* place = cursor_.get(); place && !focused_ && engine.scene()) {
        GameObject* hit = engine.scene()->hitTest(screenCentre(engine, *place));
        const bool covered = hit && hit->get<CanvasItem>();
        engine.focusRing().target = covered ? ObjectRef() : cursor_;
    }
    if (glide_.empty()) return;
    pointer_ = glide_.front();
    glide_.pop_front();
    engine.pointerMove(pointer_);
}

void KeyboardPointer::release(Engine& engine) {
    flushGlide(engine);
    if (!holding_) return;
    holding_ = false;
    engine.pointerUp(pointer_);
}

void KeyboardPointer::mouseTookOver(Engine& engine) {
    glide_.clear();
    if (holding_) {
        holding_ = false;
        engine.pointerUp(pointer_);
    }
}

bool KeyboardPointer::clickShortcut(Engine& engine, Key key) {
    if (!engine.scene()) return false;
    // The topmost control that answers the key and that a click would reach;
    // a control under a pop-up still answers, so the key does nothing else.
    bool answered = false;
    GameObject* best = nullptr;
    int bestOrder = std::numeric_limits<int>::min();
    for (const auto& object : engine.scene()->objects()) {
        if (!live(object.get())) continue;
        const auto* shortcut = object->get<KeyShortcut>();
        if (!shortcut || !shortcut->answers(key)) continue;
        answered = true;
        if (!reachable(engine, *object)) continue;
        const auto* item = object->get<CanvasItem>();
        const int order = item ? item->drawOrder : 0;
        if (!best || order > bestOrder) {
            best = object.get();
            bestOrder = order;
        }
    }
    if (best) {
        release(engine);
        click(engine, screenCentre(engine, *best));
    }
    return answered;
}

void KeyboardPointer::moveCursor(Engine& engine, Vec2 direction) {
    flushGlide(engine);
    const std::vector<GameObject*> places = navigablePlaces(engine);
    if (places.empty()) return;
    GameObject* from = cursor_.get();
    if (!live(from)) {
        // The first arrow shows the cursor on the place nearest the middle.
        Vec2 middle{};
        for (GameObject* place : places) middle = {middle.x + place->position().x, middle.y + place->position().y};
        middle = {middle.x / places.size(), middle.y / places.size()};
        const auto distance = [&middle](const GameObject* place) {
            return std::hypot(place->position().x - middle.x, place->position().y - middle.y);
        };
        cursor_ = *std::min_element(places.begin(), places.end(),
                                    [&](const GameObject* a, const GameObject* b) { return distance(a) < distance(b); });
        holding_ = false;
        focused_.reset();
        engine.focusRing().target = cursor_;
        return;
    }
    // The nearest place ahead, within 45 degrees of the arrow.
    GameObject* next = nullptr;
    float nextDistance = std::numeric_limits<float>::max();
    const Vec3 here = from->position();
    for (GameObject* place : places) {
        if (place == from) continue;
        const float dx = place->position().x - here.x, dy = place->position().y - here.y;
        const float along = dx * direction.x + dy * direction.y;
        const float across = std::fabs(dx * direction.y - dy * direction.x);
        if (along <= 0.0f || across > along) continue;
        const float distance = along + 2.0f * across;
        if (distance < nextDistance) {
            next = place;
            nextDistance = distance;
        }
    }
    focused_.reset();
    engine.focusRing().target = cursor_;
    if (!next) return;
    if (holding_) {
        // Something else there would stop the pointer anyway: stay put.
        if (inFront(engine, *next)) return;
        const Vec2 start = pointer_, end = screenCentre(engine, *next);
        for (int i = 1; i <= kGlideSteps; ++i) {
            const float t = static_cast<float>(i) / kGlideSteps;
            glide_.push_back({start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t});
        }
    }
    cursor_ = next;
    engine.focusRing().target = cursor_;
}

void KeyboardPointer::confirm(Engine& engine, Key key) {
    flushGlide(engine);
    if (holding_) {
        release(engine);
        return;
    }
    if (GameObject* control = focused_.get(); live(control) && reachable(engine, *control)) {
        click(engine, screenCentre(engine, *control));
        return;
    }
    if (GameObject* place = cursor_.get(); live(place) && inFront(engine, *place)) {
        endOtherHold(engine);
        pointer_ = screenCentre(engine, *place);
        engine.pointerMove(pointer_);
        engine.pointerDown(pointer_);
        holding_ = true;
        return;
    }
    clickShortcut(engine, key);
}

void KeyboardPointer::cycleFocus(Engine& engine, bool backwards) {
    if (!engine.scene()) return;
    release(engine);
    std::vector<GameObject*> controls;
    for (const auto& object : engine.scene()->objects()) {
        const auto* button = object->get<Button>();
        if (live(object.get()) && button && button->interactable && object->get<CanvasItem>() &&
            reachable(engine, *object))
            controls.push_back(object.get());
    }
    if (controls.empty()) return;
    // Reading order: top to bottom, then left to right.
    std::sort(controls.begin(), controls.end(), [](const GameObject* a, const GameObject* b) {
        const Vec3 pa = a->position(), pb = b->position();
        if (std::fabs(pa.y - pb.y) > 1.0f) return pa.y > pb.y;
        return pa.x < pb.x;
    });
    const auto at = std::find(controls.begin(), controls.end(), focused_.get());
    std::size_t index = 0;
    if (at != controls.end()) {
        const std::size_t here = static_cast<std::size_t>(at - controls.begin());
        index = backwards ? (here + controls.size() - 1) % controls.size() : (here + 1) % controls.size();
    } else if (backwards) {
        index = controls.size() - 1;
    }
    focused_ = controls[index];
    engine.focusRing().target = focused_;
}

void KeyboardPointer::keyDown(Engine& engine, Key key, bool shift) {
    // An advertising card covers the game and owns the pointer: the keys a
    // control answers to act on the card's own control, as a click there
    // would (so only once the card lets the pointer close it), and nothing
    // else reaches the game behind it, Tab included.
    if (const std::optional<Rect> card = engine.advertisementControl()) {
        const bool acts = key == Key::Escape || key == Key::Enter || key == Key::Space;
        if (acts && card->width > 0.0f && card->height > 0.0f)
            click(engine, {card->x + card->width * 0.5f, card->y + card->height * 0.5f});
        return;
    }
    switch (key) {
        case Key::Escape:
            release(engine);
            clickShortcut(engine, key);
            break;
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down:
            if (clickShortcut(engine, key)) break;
            moveCursor(engine, key == Key::Left    ? Vec2{-1.0f, 0.0f}
                               : key == Key::Right ? Vec2{1.0f, 0.0f}
                               : key == Key::Up    ? Vec2{0.0f, 1.0f}
                                                   : Vec2{0.0f, -1.0f});
            break;
        case Key::Enter:
        case Key::Space:
            confirm(engine, key);
            break;
        case Key::Tab:
            cycleFocus(engine, shift);
            break;
        default:
            clickShortcut(engine, key);
            break;
    }
}

}  // namespace engine
