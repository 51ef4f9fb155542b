/*
 * Builds the mark from one plate and a grid of cells with a ball on each, all children of a single
 * root group that is returned. Every length is a share of the size passed in, so the mark keeps
 * its proportions at any scale.
 */
#include "scenes/logo_mark.h"

#include <string>

#include "engine/visuals.h"
#include "scenes/palette.h"
#include "scenes/ui_widgets.h"

namespace quartet::scenes {
namespace {

// The icon's proportions: the grid takes most of the plate, a cell most of
// its step, a ball most of its cell.
constexpr float kGridShare = 0.82f;
constexpr float kCellShare = 0.9f;
// A share of the step, like the cell's, so a ball spans 0.74 / 0.9, about 82 percent of its cell.
constexpr float kBallShare = 0.74f;
constexpr float kPlateCorner = 0.2f;
// Indexed by group: top left, top right, bottom left, bottom right.
constexpr Colors kGroupColours[4] = {Colors::Blue, Colors::Cream, Colors::Yellow, Colors::Orange};

}  // namespace

engine::GameObject& logoMark(engine::Scene& scene, engine::GameObject* parent, engine::Vec2 at, float size,
                             int drawOrder) {
    engine::GameObject& root = widgets::group(scene, "Logo Mark", parent, at, {size, size});
    auto& plate = widgets::shape(scene, "Logo Mark Plate", root, {}, size, drawOrder);
    plate.kind = engine::ShapeKind::RoundedRect;
    plate.cornerRadius = size * kPlateCorner;
    plate.fill = palette::kPopUpPlate;
    plate.outline = palette::kCellOutline;
    plate.outlineWidth = size * 0.02f;

    const float pitch = size * kGridShare / 5.0f;
    // Index 2 is skipped both ways, which leaves the cross between the groups empty.
    for (int row : {0, 1, 3, 4}) {
        for (int column : {0, 1, 3, 4}) {
            // Offsets count from the middle index 2, and row 0 is at the top because y points up.
            const engine::Vec2 place{(column - 2) * pitch, (2 - row) * pitch};
            const std::string where = std::to_string(row) + std::to_string(column);
            auto& cell = widgets::shape(scene, "Logo Cell " + where, root, place, pitch * kCellShare, drawOrder + 1);
            cell.kind = engine::ShapeKind::RoundedRect;
            cell.cornerRadius = pitch * 0.18f;
            cell.fill = palette::kCell;
            // Row 3, column 1 gives 2 + 0 = 2, the bottom left group.
            const int group = (row > 2 ? 2 : 0) + (column > 2 ? 1 : 0);
            auto& ball = widgets::shape(scene, "Logo Ball " + where, root, place, pitch * kBallShare, drawOrder + 2);
            ball.kind = engine::ShapeKind::Circle;
            ball.fill = palette::ball(kGroupColours[group]);
            ball.shading = engine::ShapeShading::Sphere;
        }
    }
    return root;
}

}  // namespace quartet::scenes
