#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

// One stretch of label text in one colour; no colour means the label's own.
struct TextRun {
    std::string text;
    std::optional<Color> color;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits text with <color=#RRGGBB>...</color> (or #RRGGBBAA) tags into runs.
// Tags may nest. A tag that is malformed or has no partner stays in the text
// as written; this never fails.
std::vector<TextRun> parseColorTags(std::string_view text);

}  // namespace engine
