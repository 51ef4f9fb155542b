/*
 * Makes the sixteen templates that the round's balls are spawned from, one for each look in the
 * mode's content. A look supplies both the data on the ball's Move and the fill and glyph it is
 * drawn with. The finished templates are stored in GamePlay's table under the same two indices as
 * in the content.
 */
#include "scenes/ball_templates.h"

#include <string>

#include "engine/areas.h"
#include "engine/gliding_look.h"
#include "engine/visuals.h"
#include "game/ball_looks.h"
#include "game/game_play.h"
#include "game/move.h"
#include "scenes/cell_pointer_areas.h"
#include "scenes/layout.h"
#include "scenes/palette.h"

namespace quartet::scenes {
namespace {

std::string colourName(Colors colour) {
    switch (colour) {
        case Colors::Blue: return "Blue";
        case Colors::Cream: return "Cream";
        case Colors::Yellow: return "Yellow";
        case Colors::Orange: return "Orange";
        // No default label, so a compiler that checks switches can report a new colour without a
        // name. Leaving the switch gives "Plain".
        case Colors::Deafult: break;
    }
    return "Plain";
}

// "Ball Orange 2" or, for numbered balls, "Ball 17".
std::string ballName(const BallLook& look, int index) {
    // The default colour marks a numbered ball, which is named by its own number; the index counts
    // only for coloured ones.
    if (look.color == Colors::Deafult) return "Ball " + std::to_string(look.number);
    return "Ball " + colourName(look.color) + " " + std::to_string(index + 1);
}

engine::GameObject& makeTemplate(engine::Scene& scene, const BallLook& look, int index) {
    engine::GameObject& ball = scene.createTemplate(ballName(look, index));
    // The spawn keeps the template's depth: balls start at rest, in front of the cells.
    ball.setPosition({0.0f, 0.0f, layout::kBallDepth});
    auto& move = ball.add<Move>();
    // Colour and number come from the same look as the fill and glyph below, so the ball's data
    // and its picture agree.
    move.color = look.color;
    move.number = look.number;
    addCellPointerAreas(ball);
    // Kept apart from the pointer areas added above: this circle has its own radius, independent
    // of the drawn diameter.
    ball.add<engine::TriggerArea>(engine::Shape2D::circle(layout::kBallTriggerRadius), true);
    auto& visual = ball.add<engine::ShapeVisual>();
    visual.kind = engine::ShapeKind::Circle;
    visual.size = {layout::kBallDiameter, layout::kBallDiameter};
    visual.fill = look.fill;
    visual.glyph = look.glyph;
    visual.glyphColor = palette::kGlyphOnBall;
    visual.drawOrder = layout::kBallDrawOrder;
    visual.shading = engine::ShapeShading::Sphere;
    visual.shadow = true;
    ball.add<HeldLook>();
    // The pull sets the ball on its new cell at once; its drawing follows.
    ball.add<engine::GlidingLook>().speed = layout::kBallGlideSpeed;
    return ball;
}

}  // namespace

void buildBallTemplates(engine::Scene& scene, const ModeContent& content, GamePlay& gamePlay) {
    // The first index picks the set and the second the ball within it, so n = 0 is the one named
    // "1" when the set is coloured.
    for (int k = 0; k < 4; ++k)
        for (int n = 0; n < 4; ++n)
            gamePlay.InstBalls[k].InstBall[n] = makeTemplate(scene, content.templates[k][n], n).ref();
}

}  // namespace quartet::scenes
