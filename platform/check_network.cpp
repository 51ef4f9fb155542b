#include "platform/check_network.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/game_play.h"
#include "game/timer.h"

namespace quartet {
namespace {

void showAll(std::array<engine::ObjectRef, 4>& objects, bool shown) {
    for (engine::ObjectRef& object : objects)
        if (object) object->setActive(shown);
}

}  // namespace

void CheckNetwork::onFrame() {
    // Carrier data and a local network count alike.
    if (engine().platform().reachability() != engine::Reachability::NotReachable) {
        showAll(withoutConection, false);
        if (!isinGame) {
            showAll(withConection, true);
            return;
        }
        timer->CTimer();
        gamePlay->noInternet = false;
        return;
    }
    showAll(withConection, false);
    showAll(withoutConection, true);
    if (isinGame) {
        timer->STimer();
        gamePlay->noInternet = true;
    }
}

}  // namespace quartet
