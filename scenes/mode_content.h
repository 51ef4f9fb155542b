#pragma once

#include <array>
#include <string>

#include "engine/math.h"
#include "game/game_type.h"

// What differs between the four game scenes: the colours and numbers of the
// sixteen ball templates and the look and colour of the sixteen cells.
namespace quartet::scenes {

struct BallLook {
    Colors color = Colors::Deafult;
    int number = 0;
    engine::Color fill;
    std::string glyph;
};

struct CellLook {
    Colors color = Colors::Deafult;
    engine::Color fill;
    std::string glyph;  // faint mark on the tile; empty for none
    engine::Color glyphColor;
    engine::Color outline;  // a tinted tile's rim shows its colour in full
    float outlineWidth = 3.0f;
    // A small mark in the tile's top-left corner, beside a resting ball (the
    // target number, the colour's glyph); empty for none.
    std::string cornerGlyph;
    engine::Color cornerGlyphColor;
};

struct ModeContent {
    GameType type = GameType::Normal;
    // templates[k][n] is template n of template list k.
    std::array<std::array<BallLook, 4>, 4> templates;
    // cells[g][p] is panel p of group g as authored (before any shuffle).
    std::array<std::array<CellLook, 4>, 4> cells;
};

ModeContent modeContent(GameType type);

// Build index and scene name of each mode's game scene.
int gameSceneIndex(GameType type);
std::string gameSceneName(GameType type);

}  // namespace quartet::scenes
