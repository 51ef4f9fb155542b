#pragma once

#include <cstdint>
#include <string_view>

#include "engine/behaviour.h"

namespace quartet {

// Labels the game reads as exact text.
inline constexpr std::string_view kSlotAreaLabel = "CorrectPosition";
inline constexpr std::string_view kCancelAreaLabel = "IncorrectPosition";

// On each slot area: the slot-record entry a ball overlapping it counts for.
class CorrectPos final : public engine::Behaviour {
public:
    // The fields tools may read (see engine/field_sink.h).
    void inspect(engine::FieldSink& out) const override;
    std::int32_t Group = 0;  // 0..3
    std::int32_t Panel = 0;  // 0..3; rewritten by the Colors2 cell shuffle
};

}  // namespace quartet
