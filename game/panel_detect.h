#pragma once

#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "game/game_type.h"

namespace quartet {

class PanelManager;

// On every cell and every cancel area (labelled "IncorrectPosition"): follows
// the pointer and, on a cell, pulls the held ball toward the cell's centre.
class PanelDetect final : public engine::Behaviour {
public:
    // The fields tools may read (see engine/field_sink.h).
    void inspect(engine::FieldSink& out) const override;
    Colors color = Colors::Blue;
    engine::ComponentRef<PanelManager> panelManager;
    engine::ObjectRef panelManagerObject;
    bool isMove = false;  // the pointer is over this cell while a ball is current

    void onCreate() override;
    void onPointerEnter() override;
    void onPointerLeave() override;
    void onFrame() override;
    // Due while it pulls the held ball and the ball is not on its centre yet.
    double secondsUntilDue() const override;
    // A pointer that crossed this cell within a frame pulls as it would
    // have had it stayed a frame.
    void onPointerStep() override;

private:
    bool isCancelArea() const;
    void pull();
};

}  // namespace quartet
