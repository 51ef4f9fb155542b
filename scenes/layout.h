#pragma once

#include "engine/math.h"

// Where everything of a game scene sits. World units are reference pixels of
// the portrait 1080 x 1920 picture (the main camera shows 1920 units of
// height), and canvas units are the same, so the board and the UI line up.
namespace quartet::scenes::layout {

// --- camera ---
inline constexpr engine::Vec3 kCameraPosition{0.0f, 0.0f, -10.0f};
inline constexpr float kCameraHalfHeight = 960.0f;

// --- depths (the viewer looks from negative z) ---
// A resting ball lies in front of the cells and takes the pointer first; a
// held one lies behind them so the cell under the pointer gets its entries.
inline constexpr float kBallDepth = -1.0f;
inline constexpr float kCellDepth = 0.0f;

// --- the board: a 5 x 5 grid without its middle row and column ---
inline constexpr int kGridSize = 5;
inline constexpr float kPitch = 200.0f;                        // centre to centre
inline constexpr engine::Vec2 kBoardCentre{0.0f, -130.0f};     // centre of the cross
inline constexpr float kBoardHalfExtent = kPitch * kGridSize * 0.5f;  // 500
// Cells of a group touch for the pointer (no dead line between them); the
// drawn tile is a little smaller so the grid reads as tiles.
inline constexpr float kCellPointerSize = kPitch;
inline constexpr float kCellTileSize = 184.0f;
inline constexpr float kCellCorner = 26.0f;
// The slot area under each cell: a ball at rest on a cell overlaps this one
// slot only, with room to spare for a ball released a little off centre.
inline constexpr float kSlotAreaSize = 80.0f;

// --- balls ---
inline constexpr float kBallDiameter = 148.0f;
// Smaller than the cell, so a dragged ball can still be pulled onto an
// occupied cell through the cell's outer ring.
inline constexpr float kBallPointerRadius = 62.0f;
// The ball's own trigger: small, so a resting ball overlaps only its slot.
inline constexpr float kBallTriggerRadius = 20.0f;
// Pull speed of a held ball: about a cell in a tenth of a second.
inline constexpr float kMoveSpeed = 2000.0f;

// --- cancel areas framing the board ---
// A thin gap lies between the board and its frame; the frame reaches far
// past the picture so a pointer in a letterbox bar still cancels.
inline constexpr float kCancelGap = 12.0f;
inline constexpr float kCancelDepth = 3000.0f;

// Draw orders: tiles below balls.
inline constexpr int kCellDrawOrder = 0;
inline constexpr int kBallDrawOrder = 10;

// Centre of grid column `column` and row `row` (row 0 at the top), in world units.
constexpr engine::Vec3 gridPlace(int column, int row) {
    return {kBoardCentre.x + (column - kGridSize / 2) * kPitch, kBoardCentre.y + (kGridSize / 2 - row) * kPitch,
            kCellDepth};
}
// Column and row of panel `panel` of group `group`: A top-left, B top-right,
// C bottom-left, D bottom-right; panels left to right, top to bottom.
constexpr int groupColumn(int group, int panel) { return (group % 2) * 3 + panel % 2; }
constexpr int groupRow(int group, int panel) { return (group / 2) * 3 + panel / 2; }
constexpr engine::Vec3 cellPlace(int group, int panel) {
    return gridPlace(groupColumn(group, panel), groupRow(group, panel));
}
// The number of a cell when the 5 x 5 grid is counted 1..25 row by row.
constexpr int gridNumber(int group, int panel) { return groupRow(group, panel) * kGridSize + groupColumn(group, panel) + 1; }

// --- UI canvas (origin at the centre, y up) ---
namespace ui {
inline constexpr engine::Vec2 kClock{0.0f, 810.0f};
inline constexpr engine::Vec2 kClockFrameSize{380.0f, 150.0f};
inline constexpr float kClockFont = 100.0f;

inline constexpr engine::Vec2 kLimitCaption{-345.0f, 850.0f};
inline constexpr engine::Vec2 kRecordCaption{-345.0f, 790.0f};
inline constexpr engine::Vec2 kRecordText{-345.0f, 735.0f};
inline constexpr engine::Vec2 kSideTextSize{330.0f, 60.0f};
inline constexpr float kCaptionFont = 40.0f;
inline constexpr float kRecordFont = 52.0f;

inline constexpr engine::Vec2 kPauseButton{440.0f, 850.0f};
inline constexpr engine::Vec2 kHomeButton{440.0f, 730.0f};
inline constexpr engine::Vec2 kCornerButtonSize{110.0f, 110.0f};

inline constexpr engine::Vec2 kMessage{0.0f, 590.0f};
inline constexpr engine::Vec2 kMessageSize{740.0f, 150.0f};  // clear of the corner buttons
inline constexpr float kMessageFont = 92.0f;
inline constexpr engine::Vec2 kNewRecord{0.0f, 485.0f};
inline constexpr engine::Vec2 kNewRecordSize{900.0f, 70.0f};
inline constexpr float kNewRecordFont = 54.0f;

// The paused panel covers the board (whose balls are hidden meanwhile).
inline constexpr engine::Vec2 kPausedPanel{0.0f, -130.0f};
inline constexpr engine::Vec2 kPausedPanelSize{860.0f, 560.0f};
inline constexpr engine::Vec2 kContinueButtonOffset{0.0f, -120.0f};
inline constexpr engine::Vec2 kContinueButtonSize{440.0f, 130.0f};
inline constexpr float kButtonFont = 60.0f;
}  // namespace ui

}  // namespace quartet::scenes::layout
