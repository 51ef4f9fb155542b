#pragma once

#include "engine/behaviour.h"

namespace engine {
class Engine;
}

namespace quartet {

// Lets a game scene deal the board it dealt last time again: the engine's
// random draws are kept as they stood when the scene was created, and a
// replay asked for before the next load puts them back. Create it before
// every other behaviour of the scene, so its creation step runs before the
// cell shuffle and the spawns draw.
class RoundReplay : public engine::Behaviour {
public:
    // The next game scene deals the same board as the current one.
    static void askReplay(engine::Engine& engine);

    void onCreate() override;
};

}  // namespace quartet
