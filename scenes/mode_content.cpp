#include "scenes/mode_content.h"

#include "game/solution_rules.h"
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

BallLook colouredBall(Colors colour) { return {colour, 0, palette::ball(colour), palette::glyph(colour)}; }

CellLook plainCell() { return {Colors::Deafult, palette::kCell, "", {}, palette::kCellOutline, 3.0f}; }

CellLook tintedCell(Colors colour) {
    // The rim in the ball colour itself: the tile's colour stays readable
    // while a ball covers its middle.
    return {colour, palette::tintedCell(colour), palette::glyph(colour), palette::glyphOnCell(colour),
            palette::ball(colour), 7.0f, palette::glyph(colour), palette::cornerGlyphOnCell(colour)};
}

}  // namespace

ModeContent modeContent(GameType type) {
    ModeContent content;
    content.type = type;
    for (int k = 0; k < 4; ++k)
        for (int n = 0; n < 4; ++n) {
            BallLook& ball = content.templates[k][n];
            if (type == GameType::Math) {
                // List k holds group k's numbers in slot order.
                const int number = layout::gridNumber(k, n);
                ball = {Colors::Deafult, number, palette::kMathBall, std::to_string(number)};
            } else {
                ball = colouredBall(kListColours[k]);
            }
        }
    for (int g = 0; g < 4; ++g)
        for (int p = 0; p < 4; ++p) {
            CellLook& cell = content.cells[g][p];
            switch (type) {
                case GameType::Normal: cell = plainCell(); break;
                case GameType::Colors: cell = tintedCell(quartet::kGroupColours[g]); break;
                case GameType::Colors2: cell = tintedCell(kColourCycle[(p + g) % 4]); break;
                case GameType::Math:
                    cell = plainCell();
                    cell.glyph = std::to_string(layout::gridNumber(g, p));
                    cell.glyphColor = palette::kFaintNumber;
                    cell.cornerGlyph = cell.glyph;
                    cell.cornerGlyphColor = palette::kCornerNumber;
                    break;
            }
        }
    return content;
}

int gameSceneIndex(GameType type) { return static_cast<int>(type) + 1; }

std::string gameSceneName(GameType type) {
    switch (type) {
        case GameType::Normal: return "Normal";
        case GameType::Colors: return "Colors";
        case GameType::Colors2: return "Colors2";
        case GameType::Math: return "Math";
    }
    return "";
}

}  // namespace quartet::scenes
