#pragma once

#include "engine/math.h"
#include "game/move.h"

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
inline constexpr float kBallDepth = Move::kRestingDepth;
inline constexpr float kCellDepth = 0.0f;

// --- the board: a 5 x 5 grid, the groups in its corners, a cross between ---
inline constexpr int kGridSize = 5;
// As wide as the picture allows with its frame's gap on both sides, and
// centred between the top bar and the row of tools under it.
inline constexpr float kPitch = 206.0f;                        // centre to centre
inline constexpr engine::Vec2 kBoardCentre{0.0f, -60.0f};      // centre of the cross
inline constexpr float kBoardHalfExtent = kPitch * kGridSize * 0.5f;  // 515
// A cell reacts to the pointer where its tile is drawn, and at each corner
// of the tile on a small square out to the grid's corner point. The narrow
// dead line between two tiles gives a finger sliding along a row of free
// cells some room before it touches a resting ball beside the row, and
// nothing happens there: the held ball waits on the cell it last reached.
// The corner squares cut every dead line off at both ends, where the four
// cells around a grid corner meet, so no way leads from a cell to a diagonal
// one, or past a cell along a dead line, without entering a cell between:
// a ball moves only to side neighbours, over free cells.
inline constexpr float kCellTileSize = 190.0f;
inline constexpr float kCellPointerSize = kCellTileSize;
inline constexpr float kCellCornerReach = (kPitch - kCellPointerSize) * 0.5f;  // the corner square's side
inline constexpr float kCellCorner = 27.0f;
// The nine places of the cross hold parking cells: plain cells with no slot
// area, where a ball can be set aside to make room and picked up again.
inline constexpr int kParkingCells = 9;
inline constexpr float kParkingRingSize = 124.0f;
// The slot area under each cell: a ball at rest on a cell overlaps this one
// slot only, with room to spare for a ball released a little off centre.
inline constexpr float kSlotAreaSize = 80.0f;

// --- balls ---
inline constexpr float kBallDiameter = 152.0f;
// A resting ball takes the pointer over the whole of its cell (it has the
// cell's pointer areas), so the cell beneath it can never be entered while it
// rests there: a dragged ball stops in front of an occupied cell instead of
// landing on top of its ball.
// The ball's own trigger: small, so a resting ball overlaps only its slot.
inline constexpr float kBallTriggerRadius = 20.0f;
// Pull speed of a held ball: far enough in any frame to cross the whole board
// (a frame of a millisecond still covers 1000 units), so the ball always
// stands on a cell's centre, never between two cells where a release or a
// resting ball could leave it half over a neighbour. The ball's drawing
// glides after it (kBallGlideSpeed), so the player still sees it travel.
inline constexpr float kMoveSpeed = 1.0e6f;
inline constexpr float kBallGlideSpeed = 4200.0f;

// --- cancel areas framing the board ---
// A thin gap lies between the board and its frame; the frame reaches far
// past the picture so a pointer in a letterbox bar still cancels. Where a
// dead line between two cells meets the gap, a tooth of the frame closes it,
// so the gap leads along no more than one cell.
inline constexpr float kCancelGap = 12.0f;
inline constexpr float kCancelToothWidth = kPitch - kCellPointerSize;
inline constexpr float kCancelDepth = 3000.0f;

// A tile's corner mark: the box its glyph is drawn in (the glyph takes half
// its height) and the box's centre from the tile's centre, clear of a
// resting ball (diameter kBallDiameter) over the tile's middle.
inline constexpr float kCornerMarkSize = 62.0f;
inline constexpr float kCornerMarkInset = 72.0f;

// A group's glow: its 2 x 2 block of tiles and a rim around it, under the tiles.
inline constexpr float kGroupGlowReach = 14.0f;
inline constexpr float kGroupGlowSize = kPitch + kCellTileSize + 2.0f * kGroupGlowReach;
inline constexpr int kGroupGlowDrawOrder = -1;

// Draw orders: tiles below their corner marks below balls.
inline constexpr int kCellDrawOrder = 0;
inline constexpr int kCornerMarkDrawOrder = 1;
inline constexpr int kBallDrawOrder = 10;

// Centre of grid column `column` and row `row` (row 0 at the top), in world units.
constexpr engine::Vec3 gridPlace(int column, int row) {
    return {kBoardCentre.x + (column - kGridSize / 2) * kPitch, kBoardCentre.y + (kGridSize / 2 - row) * kPitch,
            kCellDepth};
}
// The places of the cross, row by row: the middle column, then the middle row.
constexpr int parkingColumn(int index) { return index < 5 ? kGridSize / 2 : (index < 7 ? index - 5 : index - 4); }
constexpr int parkingRow(int index) { return index < 5 ? index : kGridSize / 2; }
static_assert(parkingColumn(2) == 2 && parkingRow(2) == 2, "the centre of the cross is a parking cell");
static_assert(parkingColumn(8) == 4 && parkingRow(8) == 2);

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
inline constexpr float kCanvasWidthUnits = 1080.0f;
// Every control of the round is at least this tall and wide: on a phone held
// on its side the 9:16 picture is the screen's height, 390 CSS pixels for
// 1920 units, and this is 45 of those pixels, above the 44 a finger needs.
inline constexpr float kTouchSize = 224.0f;
inline constexpr float kEdgeMargin = 24.0f;
inline constexpr float kSideColumnX = kCanvasWidthUnits * 0.5f - kEdgeMargin - kTouchSize * 0.5f;  // 404

// The top bar: home, the clock's box, pause; the limit and best time on the
// left under it, the counts on the right.
inline constexpr float kTopRowY = 960.0f - 36.0f - kTouchSize * 0.5f;  // 812
inline constexpr engine::Vec2 kClock{0.0f, kTopRowY};
inline constexpr engine::Vec2 kClockFrameSize{460.0f, kTouchSize};
inline constexpr float kClockFont = 112.0f;
// "Time's up!" in the clock's box, with room on both sides.
inline constexpr float kTimesUpFont = 62.0f;

inline constexpr float kSideTextLeft = -kCanvasWidthUnits * 0.5f + kEdgeMargin;
inline constexpr engine::Vec2 kLimitCaption{kSideTextLeft + 160.0f, 660.0f};
inline constexpr engine::Vec2 kSideTextSize{320.0f, 56.0f};
// Room for the longer caption, "Best 30 sec", on one line.
inline constexpr engine::Vec2 kRecordCaption{kSideTextLeft + 145.0f, 604.0f};
inline constexpr engine::Vec2 kRecordCaptionSize{290.0f, 56.0f};
inline constexpr engine::Vec2 kRecordText{kSideTextLeft + 290.0f + 90.0f, 604.0f};
inline constexpr engine::Vec2 kRecordTextSize{180.0f, 56.0f};
inline constexpr float kCaptionFont = 40.0f;
inline constexpr float kRecordFont = 44.0f;

inline constexpr engine::Vec2 kPauseButton{kSideColumnX, kTopRowY};
inline constexpr engine::Vec2 kHomeButton{-kSideColumnX, kTopRowY};
inline constexpr engine::Vec2 kCornerButtonSize{kTouchSize, kTouchSize};

// The row of tools under the board: Undo and Hint on the left, sound on the right.
inline constexpr float kToolRowY = -960.0f + 24.0f + kTouchSize * 0.5f;  // -824
inline constexpr engine::Vec2 kUndoButton{-kSideColumnX, kToolRowY};
inline constexpr engine::Vec2 kHintButton{-kSideColumnX + kTouchSize + 24.0f, kToolRowY};
inline constexpr engine::Vec2 kSoundButton{kSideColumnX, kToolRowY};
inline constexpr engine::Vec2 kMovesText{-kSideTextLeft - 160.0f, 660.0f};
inline constexpr engine::Vec2 kHintsText{-kSideTextLeft - 160.0f, 604.0f};
inline constexpr engine::Vec2 kCountSize{320.0f, 56.0f};
inline constexpr float kCountFont = 40.0f;

// A result is one card over the board: the title, the time, the moves and
// par, a new record, then what to do next.
inline constexpr engine::Vec2 kMessage{kBoardCentre.x, kBoardCentre.y};
inline constexpr engine::Vec2 kResultCardSize{980.0f, 860.0f};
inline constexpr float kResultTitleY = 310.0f;  // card units from here on
inline constexpr engine::Vec2 kResultTitleSize{900.0f, 140.0f};
inline constexpr float kMessageFont = 96.0f;
inline constexpr float kResultTimeY = 190.0f;
inline constexpr float kResultTimeFont = 64.0f;
inline constexpr float kResultLineY = 105.0f;
inline constexpr engine::Vec2 kResultLineSize{900.0f, 60.0f};
inline constexpr float kResultLineFont = 46.0f;
inline constexpr float kNewRecordY = 25.0f;
inline constexpr engine::Vec2 kNewRecord{kMessage.x, kMessage.y + kNewRecordY};
inline constexpr engine::Vec2 kNewRecordSize{900.0f, 70.0f};
inline constexpr float kNewRecordFont = 54.0f;
inline constexpr float kResultButtonsY = -150.0f;
inline constexpr engine::Vec2 kResultButtonSize{300.0f, kTouchSize};
inline constexpr float kResultButtonPitch = 320.0f;
inline constexpr float kResultButtonFont = 50.0f;
inline constexpr float kRewardNoteY = -340.0f;
inline constexpr engine::Vec2 kRewardNoteSize{900.0f, 50.0f};
inline constexpr float kRewardNoteFont = 34.0f;
// The lost card has no time line: a shorter plate, the title lower, the
// moves line under it, the buttons and the note where the won card has them.
inline constexpr float kLostCardTop = 270.0f;
inline constexpr float kLostCardBottom = -400.0f;
inline constexpr float kLostTitleY = 170.0f;
inline constexpr float kLostResultLineY = 45.0f;
// A message without buttons (no connection): a plate of one line.
inline constexpr engine::Vec2 kMessageSize{740.0f, 170.0f};

// Takes the pointer over the board and its frame while the balls are hidden.
inline constexpr engine::Vec2 kBoardCoverSize{kCanvasWidthUnits, 2.0f * (kBoardHalfExtent + kCancelGap) + 16.0f};

// The paused card: opaque, over a veil that dims the whole board.
inline constexpr engine::Vec2 kPausedPanel{kBoardCentre.x, kBoardCentre.y};
inline constexpr engine::Vec2 kPausedPanelSize{800.0f, 820.0f};
inline constexpr float kPausedTitleY = 280.0f;
inline constexpr engine::Vec2 kContinueButtonOffset{0.0f, 60.0f};
inline constexpr engine::Vec2 kContinueButtonSize{560.0f, kTouchSize};
inline constexpr engine::Vec2 kRestartButtonOffset{0.0f, -220.0f};
inline constexpr engine::Vec2 kRestartButtonSize{560.0f, kTouchSize};
inline constexpr float kButtonFont = 64.0f;
// The round's square buttons carry a glyph each, drawn large.
inline constexpr float kGlyphFont = 92.0f;
// The daily round's date between the top bar and the board, and its note
// in the result card's reward-note row (a daily round has no rewarded play).
inline constexpr engine::Vec2 kDailyBanner{0.0f, 520.0f};
inline constexpr engine::Vec2 kDailyNote{kMessage.x, kMessage.y + kRewardNoteY};
inline constexpr engine::Vec2 kDailyLineSize{900.0f, 50.0f};
inline constexpr float kDailyBannerFont = 38.0f;
}  // namespace ui

}  // namespace quartet::scenes::layout
