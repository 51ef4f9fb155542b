#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "engine/visuals.h"

// Small makers for the UI canvas: every object they make carries a
// CanvasItem, so its position and size are canvas units (origin at the
// centre, y up) and, under a parent, relative to it.
namespace quartet::scenes::widgets {

// An object on the canvas that only groups others (nothing drawn).
engine::GameObject& group(engine::Scene& scene, const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                          engine::Vec2 size);

engine::TextLabel& label(engine::Scene& scene, const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                         engine::Vec2 size, const std::string& text, float fontSize, engine::Color colour,
                         int drawOrder = 1);

// A square drawn shape (a disc, a ring, a rounded plate: set its look on the
// result) of `size` canvas units.
engine::ShapeVisual& shape(engine::Scene& scene, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                           float size, int drawOrder);

engine::Image& panel(engine::Scene& scene, const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                     engine::Vec2 size, engine::Color colour, float cornerRadius, int drawOrder = 0);

// A rounded button with a caption; a tap runs `operations` in order.
engine::Button& button(engine::Scene& scene, const std::string& name, engine::GameObject* parent, engine::Vec2 at,
                       engine::Vec2 size, const std::string& caption, float fontSize, engine::Color colour,
                       std::vector<std::function<void()>> operations, int drawOrder = 2);

}  // namespace quartet::scenes::widgets
