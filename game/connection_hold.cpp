/*
 * Builds a callback that turns the connection state into a Timer call and the round's noInternet
 * flag.
 */
#include "game/connection_hold.h"

#include "engine/game_object.h"
#include "game/game_play.h"
#include "game/timer.h"

namespace quartet {

std::function<void(bool connected)> connectionHold(Timer& timer, GamePlay& gamePlay) {
    const engine::ComponentRef<Timer> clock(timer);
    const engine::ComponentRef<GamePlay> round(gamePlay);
    // Captures the weak references by copy, not the parameters, which the callback may outlive.
    return [clock, round](bool connected) {
        if (!clock || !round) return;
        if (connected)
            clock->CTimer();
        else
            clock->STimer();
        round->noInternet = !connected;
    };
}

}  // namespace quartet
