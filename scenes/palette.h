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
inline constexpr Color kCornerNumber{1.0f, 1.0f, 1.0f, 0.55f};
inline constexpr Color kMathBall = Color::fromRgb(0xC3B5E8);

// --- text ---
inline constexpr Color kText = Color::fromRgb(0xF1F3F8);
inline constexpr Color kQuietText = Color::fromRgb(0xA3ABC0);
inline constexpr Color kGold = Color::fromRgb(0xEEC500);
inline constexpr Color kWin = Color::fromRgb(0x8FE3A3);
inline constexpr Color kLose = Color::fromRgb(0xF08A7E);
// The clock's figures over the last ten seconds, and "Time's up!" in its
// box: lighter than the loss colour, to read on the gold frame too.
inline constexpr Color kClockWarning = Color::fromRgb(0xFF9C8F);

// --- surfaces, from the back to the front ---
inline constexpr Color kPanel{0.08f, 0.10f, 0.15f, 0.92f};
// A pop-up's own plate hides the menu behind its text; the veil dims the rest.
inline constexpr Color kPopUpPlate = Color::fromRgb(0x1A2030);
inline constexpr Color kVeil{0.02f, 0.03f, 0.05f, 0.62f};
// Under a group that meets its rule: a soft green halo with a brighter rim.
inline constexpr Color kGroupGlow{0.56f, 0.89f, 0.64f, 0.30f};
inline constexpr Color kGroupGlowEdge{0.56f, 0.89f, 0.64f, 0.85f};
// Every other line of a table on a plate (the statistics), a shade lighter.
inline constexpr Color kPlateBand{1.0f, 1.0f, 1.0f, 0.04f};
inline constexpr Color kClockFrame = Color::fromRgb(0x222A3B);
inline constexpr Color kClockFrameGold = Color::fromRgb(0x4A3D12);
// The roulette's slot: a sunken well with a rim, like a reel window.
inline constexpr Color kSlot = Color::fromRgb(0x0E121B);
inline constexpr Color kSlotRim = Color::fromRgb(0x3C8D6E);
inline constexpr Color kBarBack = Color::fromRgb(0x252C3E);

// --- controls ---
inline constexpr Color kButton = Color::fromRgb(0x33405C);
// The one main action of a screen (Play): deep enough for light text.
inline constexpr Color kAccent = Color::fromRgb(0x2A6B52);
// The progress fill of the unlock bar: a lighter green, it carries no text.
inline constexpr Color kAccentFill = Color::fromRgb(0x3C8D6E);
inline constexpr Color kGoldButton = Color::fromRgb(0x735A0D);
inline constexpr Color kExit = Color::fromRgb(0x6B3A3A);
inline constexpr Color kLocked = Color::fromRgb(0x4A4F5C);

// The colour seen where `top` (with its alpha) lies over the opaque `under`.
constexpr Color over(Color top, Color under) {
    const float a = top.a;
    return Color{top.r * a + under.r * (1.0f - a), top.g * a + under.g * (1.0f - a), top.b * a + under.b * (1.0f - a),
                 1.0f};
}

// Every text colour on every ground it is drawn on. `onButton` grounds are a
// button's own image, seen hovered and held down as well as at rest.
struct TextOnGround {
    const char* where;
    Color text;
    Color ground;
    bool onButton = false;
};

inline constexpr TextOnGround kTextPairs[] = {
    {"title, page text on the background", kText, kBackground},
    {"quiet text on the background", kQuietText, kBackground},
    {"gold text on the background", kGold, kBackground},
    {"win text on the background", kWin, kBackground},
    {"loss text on the background", kLose, kBackground},
    {"text on a pop-up plate", kText, kPopUpPlate},
    {"quiet text on a pop-up plate", kQuietText, kPopUpPlate},
    {"pop-up title on its plate", kGold, kPopUpPlate},
    {"a table's figure on its band", kText, over(kPlateBand, kPopUpPlate)},
    {"a table's quiet name on its band", kQuietText, over(kPlateBand, kPopUpPlate)},
    {"text on a dimmed plate", kText, over(kPanel, kBackground)},
    {"win text on a message plate", kWin, over(kPanel, kBackground)},
    {"loss text on a message plate", kLose, over(kPanel, kBackground)},
    {"the clock on its frame", kText, kClockFrame},
    {"the last seconds on the clock's frame", kClockWarning, kClockFrame},
    {"the last seconds on the clock's gold frame", kClockWarning, kClockFrameGold},
    {"a won round's time in the clock's box", kWin, kClockFrame},
    {"a won round's time in the clock's gold box", kWin, kClockFrameGold},
    {"a result card's title and lines", kText, kPopUpPlate},
    {"the won card's title", kWin, kPopUpPlate},
    {"the lost card's title", kLose, kPopUpPlate},
    {"the clock on its gold frame", kText, kClockFrameGold},
    {"the roulette's caption in its slot", kText, kSlot},
    {"quiet caption in the slot", kQuietText, kSlot},
    {"best times on the background", kQuietText, kBackground},
    {"unlock percent beside its bar", kText, kBackground},
    {"caption on a button", kText, kButton, true},
    {"a quiet caption on a button", kQuietText, kButton, false},
    {"Play", kText, kAccent, true},
    {"the thirty-second button", kText, kGoldButton, true},
    {"Exit", kText, kExit, true},
    {"the locked Play", kText, kLocked, false},
    {"a Math cell's corner number", kCornerNumber, kCell},
};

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

// The same glyph small in the cell's corner, beside a resting ball: the
// ball colour lightened, so the mark stands out on its own tint.
constexpr Color cornerGlyphOnCell(Colors colour) {
    const Color c = ball(colour);
    constexpr float kLighten = 0.55f;
    return Color{c.r + (1.0f - c.r) * kLighten, c.g + (1.0f - c.g) * kLighten, c.b + (1.0f - c.b) * kLighten, 1.0f};
}

// A Math ball's number is its text.
inline constexpr TextOnGround kNumberOnBall{"number on a Math ball", kGlyphOnBall, kMathBall};

// The marks that tell the colours apart without colour vision. They are
// graphics, not words: 3:1 against what they lie on is enough for them.
inline constexpr TextOnGround kMarkPairs[] = {
    {"glyph on a blue ball", kGlyphOnBall, ball(Colors::Blue)},
    {"glyph on a cream ball", kGlyphOnBall, ball(Colors::Cream)},
    {"glyph on a yellow ball", kGlyphOnBall, ball(Colors::Yellow)},
    {"glyph on an orange ball", kGlyphOnBall, ball(Colors::Orange)},
    {"corner glyph on a blue cell", cornerGlyphOnCell(Colors::Blue), tintedCell(Colors::Blue)},
    {"corner glyph on a cream cell", cornerGlyphOnCell(Colors::Cream), tintedCell(Colors::Cream)},
    {"corner glyph on a yellow cell", cornerGlyphOnCell(Colors::Yellow), tintedCell(Colors::Yellow)},
    {"corner glyph on an orange cell", cornerGlyphOnCell(Colors::Orange), tintedCell(Colors::Orange)},
};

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
