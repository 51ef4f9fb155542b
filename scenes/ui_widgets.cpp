/*
 * Builds canvas objects for the UI, each returned as a reference to the component a caller is
 * likely to go on adjusting. Every maker goes through place, which creates the object, positions
 * it and gives it a CanvasItem; the maker then adds its visual and sets its look. A button stacks
 * image, caption, pointer area and tap handler on one object.
 */
#include "scenes/ui_widgets.h"

#include "engine/areas.h"
#include "engine/visuals.h"
#include "scenes/palette.h"

namespace quartet::scenes::widgets {
namespace {

// The CanvasItem is added here, before any visual, so no maker can produce an object without one.
// A null parent is passed straight on to the scene.
engine::GameObject& place(engine::Scene& scene, const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                          engine::Vec2 size, int drawOrder) {
    engine::GameObject& object = scene.create(name, parent);
    object.setLocalPosition({at.x, at.y, 0.0f});
    object.add<engine::CanvasItem>(size).drawOrder = drawOrder;
    return object;
}

}  // namespace

engine::GameObject& group(engine::Scene& scene, const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                          engine::Vec2 size) {
    return place(scene, name, parent, at, size, 0);
}

engine::ShapeVisual& shape(engine::Scene& scene, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                           float size, int drawOrder) {
    auto& look = place(scene, name, &parent, at, {size, size}, drawOrder).add<engine::ShapeVisual>();
    look.size = {size, size};
    // The order is set on the visual as well as on the CanvasItem that place added, so the two
    // agree.
    look.drawOrder = drawOrder;
    return look;
}

engine::TextLabel& label(engine::Scene& scene, const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                         engine::Vec2 size, const std::string& text, float fontSize, engine::Color colour,
                         int drawOrder) {
    auto& made = place(scene, name, parent, at, size, drawOrder).add<engine::TextLabel>(text, fontSize);
    made.color = colour;
    return made;
}

engine::Image& panel(engine::Scene& scene, const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                     engine::Vec2 size, engine::Color colour, float cornerRadius, int drawOrder) {
    auto& image = place(scene, name, parent, at, size, drawOrder).add<engine::Image>();
    image.color = colour;
    image.cornerRadius = cornerRadius;
    return image;
}

engine::Button& button(engine::Scene& scene, const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                       engine::Vec2 size, const std::string& caption, float fontSize, engine::Color colour,
                       std::vector<std::function<void()>> operations, int drawOrder) {
    engine::GameObject& object = place(scene, name, parent, at, size, drawOrder);
    auto& image = object.add<engine::Image>();
    image.color = colour;
    // The rounding follows the height: a button 100 units high gets a radius of 30, whatever its
    // width.
    image.cornerRadius = size.y * 0.3f;
    auto& text = object.add<engine::TextLabel>(caption, fontSize);
    text.color = palette::kText;
    // The touch area has the full size of the button, so the corners outside the rounding belong
    // to it too.
    object.add<engine::PointerArea>(engine::Shape2D::box(size.x, size.y));
    auto& tap = object.add<engine::Button>();
    // The list was taken by value, so its functions can be moved out; binding in list order keeps
    // the caller's order.
    for (auto& operation : operations) tap.bind(std::move(operation));
    return tap;
}

}  // namespace quartet::scenes::widgets
