#pragma once

#include "engine/scene.h"
#include "scenes/mode_content.h"

namespace quartet {
class GamePlay;
}

namespace quartet::scenes {

// The board of a game scene: sixteen cells (each a PanelDetect with a slot
// area below it), nine parking cells in the cross between the groups (no slot
// area), the cancel areas framing the board and, for Colors2, the sixteen
// shuffle places. Fills GamePlay's ABCD and abcds.
void buildBoard(engine::Scene& scene, const ModeContent& content, GamePlay& gamePlay);

}  // namespace quartet::scenes
