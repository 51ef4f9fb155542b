#pragma once

#include <cstdint>

#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "game/game_type.h"

namespace quartet {

class GamePlay;
class PanelManager;

// On every ball: press and release, becoming the current ball, and writing
// itself into the slot record while it overlaps a slot area.
class Move final : public engine::Behaviour {
public:
    // The fields tools may read (see engine/field_sink.h).
    void inspect(engine::FieldSink& out) const override;
    // Depths of a resting and a held ball: a resting ball lies in front of the
    // cells for the pointer, a held one behind them.
    static constexpr float kRestingDepth = -1.0f;
    static constexpr float kHeldDepth = 1.0f;

    Colors color = Colors::Blue;
    engine::ComponentRef<PanelManager> panelManager;
    engine::ComponentRef<GamePlay> gamePlay;
    engine::ObjectRef panelManagerObject;
    engine::ObjectRef gamePlayObject;
    bool onmousedown = false;  // held by the pointer
    std::int32_t number = 0;

    void onCreate() override;
    void onPointerPress() override;
    void onPointerRelease() override;
    void onPointerEnter() override;
    void onOverlapStay(engine::GameObject& other) override;
    void onOverlapEnd(engine::GameObject& other) override;
};

}  // namespace quartet
