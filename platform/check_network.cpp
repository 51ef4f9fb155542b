/*
 * Checks reachability each frame and switches two sets of objects to match. In a game the
 * connected set is never shown, and the round is told to run or hold through holdRound, which may
 * be unset.
 */
#include "platform/check_network.h"

#include "engine/engine.h"
#include "engine/game_object.h"

namespace quartet {
namespace {

// Empty slots are skipped, so a scene may fill fewer than four.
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
        if (holdRound) holdRound(true);
        return;
    }
    showAll(withConection, false);
    showAll(withoutConection, true);
    if (isinGame && holdRound) holdRound(false);
}

}  // namespace quartet
