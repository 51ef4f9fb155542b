#pragma once

#include <array>
#include <functional>

#include "engine/behaviour.h"
#include "engine/object_ref.h"

namespace quartet {

// Reflects internet reachability every frame: one set of objects shown while
// connected, another while not. In a game scene it also holds the round
// (balls hidden, clock stopped) for as long as the connection is gone.
class CheckNetwork : public engine::Behaviour {
public:
    std::array<engine::ObjectRef, 4> withConection;     // shown when connected (outside the game)
    std::array<engine::ObjectRef, 4> withoutConection;  // shown when not connected
    bool isinGame = false;
    // In the game, every frame: holds the round (false) or lets it run (true).
    // The game scene wires it to the round's clock (game/connection_hold.h).
    std::function<void(bool connected)> holdRound;

    void onFrame() override;
};

}  // namespace quartet
