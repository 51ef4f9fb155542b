#pragma once

#include <string>

#include "engine/math.h"
#include "game/game_type.h"

// The game scene's colours and the glyph that stands for each ball colour,
// so the board can be read without telling the colours apart.
namespace quartet::scenes::palette {

using engine::Color;

inline constexpr Color kBackground = Color::fromRgb(0x151A26);
inline constexpr Color kLetterbox = Color::fromRgb(0x0C0F17);
inline constexpr Color kCell = Color::fromRgb(0x252C3E);
inline constexpr Color kCellOutline = Color::fromRgb(0x343D55);
// Parking places in the cross: a quiet round socket, unlike any group's tile.
inline constexpr Color kParkingFill = Color::fromRgb(0x1B2130);
inline constexpr Color kParkingRing = Color::fromRgb(0x3B4560);
inline constexpr Color kGlyphOnBall{0.13f, 0.13f, 0.18f, 0.85f};
// Target numbers on the Math cells: present, but quieter than the balls.
inline constexpr Color kFaintNumber{1.0f, 1.0f, 1.0f, 0.16f};
// The same number small in the cell's corner, readable beside a resting ball.
inline constexpr Color kCornerNumber{1.0f, 1.0f, 1.0f, 0.42f};
inline constexpr Color kMathBall = Color::fromRgb(0xC3B5E8);

inline constexpr Color kText = Color::fromRgb(0xF1F3F8);
inline constexpr Color kQuietText = Color::fromRgb(0x9AA3B8);
inline constexpr Color kGold = Color::fromRgb(0xEEC500);
inline constexpr Color kWin = Color::fromRgb(0x8FE3A3);
inline constexpr Color kLose = Color::fromRgb(0xF08A7E);
// The clock's figures over the last ten seconds.
inline constexpr Color kClockWarning = kLose;
// Under a group that meets its rule: a soft green halo with a brighter rim.
inline constexpr Color kGroupGlow{0.56f, 0.89f, 0.64f, 0.30f};
inline constexpr Color kGroupGlowEdge{0.56f, 0.89f, 0.64f, 0.85f};
inline constexpr Color kPanel{0.08f, 0.10f, 0.15f, 0.92f};
// A pop-up's own plate hides the menu behind its text; the veil dims the rest.
inline constexpr Color kPopUpPlate = Color::fromRgb(0x1A2030);
inline constexpr Color kVeil{0.02f, 0.03f, 0.05f, 0.62f};
inline constexpr Color kClockFrame = Color::fromRgb(0x222A3B);
inline constexpr Color kClockFrameGold = Color::fromRgb(0x4A3D12);
inline constexpr Color kButton = Color::fromRgb(0x33405C);

// Soft ball colours.
constexpr Color ball(Colors colour) {
    switch (colour) {
        case Colors::Blue: return Color::fromRgb(0x7FB2E8);
        case Colors::Cream: return Color::fromRgb(0xF4E8CB);
        case Colors::Yellow: return Color::fromRgb(0xF2D060);
        case Colors::Orange: return Color::fromRgb(0xF09A5C);
        case Colors::Deafult: break;
    }
    return kMathBall;
}

// A cell tinted toward a ball colour: clearly that colour, yet darker than
// any ball so a ball always stands out on it.
constexpr Color tintedCell(Colors colour) {
    const Color c = ball(colour);
    constexpr float kShare = 0.42f;
    return Color{kCell.r + (c.r - kCell.r) * kShare, kCell.g + (c.g - kCell.g) * kShare,
                 kCell.b + (c.b - kCell.b) * kShare, 1.0f};
}

// The faint glyph on a tinted cell: the ball colour's glyph, half see-through.
constexpr Color glyphOnCell(Colors colour) {
    Color c = ball(colour);
    c.a = 0.45f;
    return c;
}

// The same glyph small in the cell's corner, beside a resting ball.
constexpr Color cornerGlyphOnCell(Colors colour) {
    Color c = ball(colour);
    c.a = 0.8f;
    return c;
}

// One distinct shape per colour (all in DejaVu Sans).
inline std::string glyph(Colors colour) {
    switch (colour) {
        case Colors::Blue: return "\u25C6";    // diamond
        case Colors::Cream: return "\u25CF";   // disc
        case Colors::Yellow: return "\u2605";  // star
        case Colors::Orange: return "\u25B2";  // triangle
        case Colors::Deafult: break;
    }
    return "";
}

}  // namespace quartet::scenes::palette
