#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace quartet::automation {

// The game as a player sees it, for tests that play by the screen: the scene
// and frame, the screen and the main camera's viewport, every drawn or
// touchable object with its box in screen pixels from the top-left (as a
// page or a window reports a tap), what the balls, cells and slots hold, and
// the round's state:
// {"scene", "frame", "screen": [w, h], "adShowing", "viewport": {x, y, w, h},
//  "objects": [{"name", "label", "x", "y", "w", "h", "pointer", "text",
//               "interactable", "ball": {"color", "number", "held"},
//               "cell": {"color"}, "slot": [group, panel]}],
//  "round": {"type", "youWin", "youLose", "pause", "noInternet", "correct": [4],
//            "record": [[ball names by panel] by group], "timespend", "usingTimer"}}
nlohmann::json gameView(engine::Engine& engine);

}  // namespace quartet::automation
