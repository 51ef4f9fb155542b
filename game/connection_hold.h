#pragma once

#include <functional>

#include "engine/object_ref.h"

namespace quartet {

class GamePlay;
class Timer;

// What the connectivity watch does to a round, every frame: offline, the
// clock stops and the balls hide (Timer.STimer) and the loss message gives way
// to the watch's own; online again, the clock goes on (Timer.CTimer). Holds
// the two weakly: a round gone with its scene is left alone.
std::function<void(bool connected)> connectionHold(Timer& timer, GamePlay& gamePlay);

}  // namespace quartet
