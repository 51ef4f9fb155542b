#include "scenes/mode_content.h"

#include "game/game_modes.h"
#include "scenes/layout.h"
#include "scenes/palette.h"

namespace quartet::scenes {
namespace {

// Colour of each template list. The Yellow, Blue and Orange spawners drop
// balls of their own colour; the "Green" ones drop the cream balls.
constexpr std::array<Colors, 4> kListColours = {Colors::Cream, Colors::Blue, Colors::Yellow, Colors::Orange};
// Cell colours of a Colors2 group before the shuffle: every group has one of
// each, starting at a different colour so the board does not look striped.
constexpr std::array<Colors, 4> kColourCycle = {Colors::Blue, Colors::Cream, Colors::Yellow, Colors::Orange};

// The numbers a numbered mode asks for sit where the board's grid is
// numbered row by row: the faint marks read as one 5 x 5 grid.
consteval bool numbersFollowGrid() {
    for (int g = 0; g < 4; ++g)
        for (int p = 0; p < 4; ++p)
            if (kGroupNumbers[g][p] != layout::gridNumber(g, p)) return false;
    return true;
}
static_assert(numbersFollowGrid());

BallLook colouredBall(Colors colour) { return {colour, 0, palette::ball(colour), palette::glyph(colour)}; }

CellLook plainCell() { return {Colors::Deafult, palette::kCell, "", {}, palette::kCellOutline, 3.0f, "", {}}; }

CellLook tintedCell(Colors colour) {
    // The rim in the ball colour itself: the tile's colour stays readable
    // while a ball covers its middle.
    return {colour, palette::tintedCell(colour), palette::glyph(colour), palette::glyphOnCell(colour),
            palette::ball(colour), 7.0f, palette::glyph(colour), palette::cornerGlyphOnCell(colour)};
}

}  // namespace

ModeContent modeContent(GameType type) {
    const GameMode& mode = modeOf(type);
    ModeContent content;
    content.type = type;
    for (int k = 0; k < 4; ++k)
        for (int n = 0; n < 4; ++n) {
            BallLook& ball = content.templates[k][n];
            if (mode.balls == BallMark::Number) {
                // List k holds the numbers group k's slots ask for, in slot order.
                const int number = mode.goalClass(k, n, Colors::Deafult);
                ball = {Colors::Deafult, number, palette::kMathBall, std::to_string(number)};
            } else {
                ball = colouredBall(kListColours[k]);
            }
        }
    for (int g = 0; g < 4; ++g)
        for (int p = 0; p < 4; ++p) {
            CellLook& cell = content.cells[g][p];
            switch (mode.cells) {
                case CellLookKind::Plain: cell = plainCell(); break;
                case CellLookKind::GroupColour:
                    cell = tintedCell(static_cast<Colors>(mode.goalClass(g, p, Colors::Deafult)));
                    break;
                case CellLookKind::OwnColour: cell = tintedCell(kColourCycle[(p + g) % 4]); break;
                case CellLookKind::Number:
                    cell = plainCell();
                    cell.glyph = std::to_string(mode.goalClass(g, p, Colors::Deafult));
                    cell.glyphColor = palette::kFaintNumber;
                    cell.cornerGlyph = cell.glyph;
                    cell.cornerGlyphColor = palette::kCornerNumber;
                    break;
            }
        }
    return content;
}

int gameSceneIndex(GameType type) { return static_cast<int>(type) + 1; }

std::string gameSceneName(GameType type) { return std::string(modeOf(type).name); }

}  // namespace quartet::scenes
