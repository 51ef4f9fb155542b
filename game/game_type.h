#pragma once

#include <cstdint>

namespace quartet {

// The mode of a game scene.
enum class GameType : std::int32_t { Normal = 0, Colors = 1, Colors2 = 2, Math = 3 };

// The colour of a ball or a cell. No rule asks for Deafult.
enum class Colors : std::int32_t { Blue = 0, Cream = 1, Yellow = 2, Orange = 3, Deafult = 4 };

}  // namespace quartet
