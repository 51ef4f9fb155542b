#pragma once

#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "game/game_modes.h"

namespace quartet {

// The mode carousel: one page on show at a time and two arrows. The arrows
// only move the count; each frame shows the page and arrows it calls for.
class SelectGameButtons : public engine::Behaviour {
public:
    // The fields tools may read (see engine/field_sink.h).
    void inspect(engine::FieldSink& out) const override;
    std::int32_t butCount = 1;  // page on show, counted from 1
    std::int32_t max = kModeCount;  // number of the last page
    engine::ObjectRef rightButton;
    engine::ObjectRef leftButton;
    std::vector<engine::ObjectRef> objects;  // the pages, one per mode

    void onFrame() override;
    // No bounds test: hiding the arrow at either end keeps the count in range.
    void Left() { --butCount; }
    void Right() { ++butCount; }
};

}  // namespace quartet
