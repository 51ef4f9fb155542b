/*
 * Lays out the playing field: sixteen group cells with their slot areas, the parking cells, and a
 * frame of cancel areas around them. The group cells are handed to GamePlay by group and panel;
 * parking cells and cancel areas simply stand in the scene. Modes that shuffle their cells also
 * get a fixed marker for each group place, which GamePlay receives in a second table.
 */
#include "scenes/board_builder.h"

#include <string>

#include "engine/areas.h"
#include "engine/keyboard.h"
#include "engine/visuals.h"
#include "game/correct_pos.h"
#include "game/game_modes.h"
#include "game/game_play.h"
#include "game/panel_detect.h"
#include "scenes/cell_pointer_areas.h"
#include "scenes/layout.h"
#include "scenes/palette.h"

namespace quartet::scenes {
namespace {

// "Aa" .. "Dd": group letter, then panel letter.
std::string cellSuffix(int group, int panel) {
    // Starting from a string makes the plus append a letter instead of adding two character codes.
    // Group 1, panel 2 gives "Bc".
    return std::string(1, static_cast<char>('A' + group)) + static_cast<char>('a' + panel);
}

// Builds one group cell with its tile, an optional corner mark and its slot area. The mark and the
// slot are children, while everything else sits on the cell itself. The caller stores the returned
// cell in GamePlay.
engine::GameObject& makeCell(engine::Scene& scene, int group, int panel, const CellLook& look) {
    engine::GameObject& cell = scene.create("Cell " + cellSuffix(group, panel));
    cell.setPosition(layout::cellPlace(group, panel));
    auto& detect = cell.add<PanelDetect>();
    // The colour the cell stands for is set apart from the tile's fill; both come from the same
    // look.
    detect.color = look.color;
    addCellPointerAreas(cell);
    auto& tile = cell.add<engine::ShapeVisual>();
    tile.kind = engine::ShapeKind::RoundedRect;
    tile.size = {layout::kCellTileSize, layout::kCellTileSize};
    tile.cornerRadius = layout::kCellCorner;
    tile.fill = look.fill;
    tile.outline = look.outline;
    tile.outlineWidth = look.outlineWidth;
    tile.glyph = look.glyph;
    tile.glyphColor = look.glyphColor;
    tile.drawOrder = layout::kCellDrawOrder;
    tile.shading = engine::ShapeShading::Raised;
    cell.add<engine::KeyNavigable>();
    if (!look.cornerGlyph.empty()) {
        // A child, so it rides along with the Colors2 shuffle.
        engine::GameObject& mark = scene.create("Mark " + cellSuffix(group, panel), &cell);
        // Up and to the left of the cell's centre, since y grows upwards here.
        mark.setLocalPosition({-layout::kCornerMarkInset, layout::kCornerMarkInset, 0.0f});
        auto& glyph = mark.add<engine::ShapeVisual>();
        glyph.kind = engine::ShapeKind::RoundedRect;
        glyph.size = {layout::kCornerMarkSize, layout::kCornerMarkSize};
        // Fully transparent, so only the glyph shows and the tile stays visible behind it.
        glyph.fill = engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
        glyph.glyph = look.cornerGlyph;
        glyph.glyphColor = look.cornerGlyphColor;
        glyph.drawOrder = layout::kCornerMarkDrawOrder;
    }

    // The slot area rides with its cell, so the Colors2 shuffle moves both.
    engine::GameObject& slot = scene.create("Slot " + cellSuffix(group, panel), &cell);
    slot.setLabel(std::string(kSlotAreaLabel));
    auto& pos = slot.add<CorrectPos>();
    // The place at build time: cell and slot start on the same group and panel.
    pos.Group = group;
    pos.Panel = panel;
    slot.add<engine::TriggerArea>(engine::Shape2D::box(layout::kSlotAreaSize, layout::kSlotAreaSize), false);
    return cell;
}

// A parking place in the cross: an ordinary cell without a slot area, drawn
// as a round socket so it never reads as a tile of a group.
void makeParkingCell(engine::Scene& scene, int index) {
    engine::GameObject& cell = scene.create("Parking " + std::to_string(index + 1));
    const engine::Vec3 place = layout::gridPlace(layout::parkingColumn(index), layout::parkingRow(index));
    cell.setPosition(place);
    // The default colour, because a parking place belongs to no group.
    cell.add<PanelDetect>().color = Colors::Deafult;
    addCellPointerAreas(cell);
    auto& socket = cell.add<engine::ShapeVisual>();
    socket.kind = engine::ShapeKind::Circle;
    socket.size = {layout::kParkingRingSize, layout::kParkingRingSize};
    socket.fill = palette::kParkingFill;
    socket.outline = palette::kParkingRing;
    socket.outlineWidth = 4.0f;
    socket.drawOrder = layout::kCellDrawOrder;
    socket.shading = engine::ShapeShading::Sunken;
    cell.add<engine::KeyNavigable>();
}

// An area with a pointer shape but no visual, so it is not drawn. It has no KeyNavigable either,
// unlike the cells. The size is the full width and height around the centre.
void makeCancelArea(engine::Scene& scene, const std::string& name, engine::Vec2 centre, engine::Vec2 size) {
    engine::GameObject& area = scene.create(name);
    area.setLabel(std::string(kCancelAreaLabel));
    area.setPosition({centre.x, centre.y, layout::kCellDepth});
    area.add<PanelDetect>().color = Colors::Deafult;
    area.add<engine::PointerArea>(engine::Shape2D::box(size.x, size.y));
}

// Four strips around the board, leaving the board and its cross free.
void buildCancelFrame(engine::Scene& scene) {
    // The strips start beyond a gap outside the board's edge. With inner at 5 and a depth of 2,
    // the top strip covers 5 to 7 above the centre, so its own centre lies at 6.
    const float inner = layout::kBoardHalfExtent + layout::kCancelGap;
    const float depth = layout::kCancelDepth;
    const engine::Vec2 c = layout::kBoardCentre;
    // Top and bottom run over the corners, and the side strips only fill the height between them.
    // With the same numbers that is 14 across and 10 high, which closes the ring without overlaps.
    const float across = 2.0f * (inner + depth);
    makeCancelArea(scene, "Cancel Top", {c.x, c.y + inner + depth * 0.5f}, {across, depth});
    makeCancelArea(scene, "Cancel Bottom", {c.x, c.y - inner - depth * 0.5f}, {across, depth});
    makeCancelArea(scene, "Cancel Left", {c.x - inner - depth * 0.5f, c.y}, {depth, 2.0f * inner});
    makeCancelArea(scene, "Cancel Right", {c.x + inner + depth * 0.5f, c.y}, {depth, 2.0f * inner});
    // The teeth, across the gap at each grid line inside the board's edge.
    const float edge = layout::kBoardHalfExtent;
    // Half-way between the board's edge and the strips; a tooth is as long as the gap, so it
    // touches both.
    const float middle = edge + layout::kCancelGap * 0.5f;
    const engine::Vec2 crosswise{layout::kCancelToothWidth, layout::kCancelGap};
    const engine::Vec2 along{layout::kCancelGap, layout::kCancelToothWidth};
    for (int line = 1; line < layout::kGridSize; ++line) {
        const float offset = -edge + line * layout::kPitch;
        const std::string n = std::to_string(line);
        makeCancelArea(scene, "Cancel Tooth Top " + n, {c.x + offset, c.y + middle}, crosswise);
        makeCancelArea(scene, "Cancel Tooth Bottom " + n, {c.x + offset, c.y - middle}, crosswise);
        makeCancelArea(scene, "Cancel Tooth Left " + n, {c.x - middle, c.y + offset}, along);
        makeCancelArea(scene, "Cancel Tooth Right " + n, {c.x + middle, c.y + offset}, along);
    }
}

}  // namespace

void buildBoard(engine::Scene& scene, const ModeContent& content, GamePlay& gamePlay) {
    for (int g = 0; g < 4; ++g) {
        // Emptied first, so that after the loop index p is panel p and the list holds exactly four
        // cells.
        gamePlay.ABCD[g].abcd.clear();
        for (int p = 0; p < 4; ++p) gamePlay.ABCD[g].abcd.push_back(makeCell(scene, g, p, content.cells[g][p]).ref());
    }
    for (int i = 0; i < layout::kParkingCells; ++i) makeParkingCell(scene, i);
    buildCancelFrame(scene);

    // The other modes stop here and leave GamePlay's abcds as they were.
    if (!modeOf(content.type).shufflesCells) return;
    // Shuffle place k of a group is its grid place k, so after the shuffle a
    // cell's slot area reports the place it stands on.
    for (int g = 0; g < 4; ++g)
        for (int k = 0; k < 4; ++k) {
            engine::GameObject& place = scene.create("Place " + cellSuffix(g, k));
            // Nothing but a position, taken from the same layout as the cell's. It is not a child
            // of the cell, so it stays put when the cell moves.
            place.setPosition(layout::cellPlace(g, k));
            gamePlay.abcds[g].abcds[k] = place.ref();
        }
}

}  // namespace quartet::scenes
