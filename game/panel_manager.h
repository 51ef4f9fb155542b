#pragma once

#include "engine/behaviour.h"
#include "engine/object_ref.h"

namespace quartet {

class GamePlay;

// The shared drag state of a game scene, on the object named "Positions".
// It has no operations: the balls and cells read and write it.
class PanelManager : public engine::Behaviour {
public:
    // The fields tools may read (see engine/field_sink.h).
    void inspect(engine::FieldSink& out) const override;
    // The ball the pointer entered last; empty at first and after a cancel area.
    engine::ObjectRef currentBall;
    // World units per second at which the held ball is pulled to the hovered cell.
    float moveSpeed = 0.0f;
    engine::ComponentRef<GamePlay> gamePlay;
};

}  // namespace quartet
