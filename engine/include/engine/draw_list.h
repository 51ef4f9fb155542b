#pragma once

#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/color_tags.h"
#include "engine/math.h"
#include "engine/ui.h"
#include "engine/visuals.h"

namespace engine {

// One thing to draw, already placed in screen pixels (origin bottom-left).
struct DrawItem {
    enum class Kind { Clear, Shape, Image, Text };
    Kind kind = Kind::Shape;
    std::string objectName;
    Rect rect;            // pixels; for Clear, the camera's viewport
    Color color;          // clear colour, fill, tint or text colour
    ShapeKind shape = ShapeKind::Circle;
    Color outline;
    float outlineWidth = 0.0f;  // pixels
    float cornerRadius = 0.0f;  // pixels
    float fillAmount = 1.0f;
    ShapeShading shading = ShapeShading::Flat;  // shapes
    float softness = 0.0f;      // pixels over which a shape's edge fades out (shadows)
    std::string glyph;          // shapes
    Color glyphColor;
    std::vector<TextRun> runs;  // text
    float fontSize = 0.0f;      // pixels
    TextAlign align = TextAlign::Centre;
    // The object's own scale, already applied to rect and fontSize: one
    // look shown at many scales (a pulsing button) is still one look.
    Vec2 scale{1.0f, 1.0f};
    friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

// Everything of one frame, in drawing order. Equal lists are equal pictures.
struct DrawList {
    ScreenSize screen;
    std::vector<DrawItem> items;
    friend bool operator==(const DrawList&, const DrawList&) = default;
};

// What each front end implements to put a frame on screen.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(const DrawList& frame) = 0;
};

}  // namespace engine
