/*
 * Gives a behaviour short ways to its scene and engine, all through its game object, which must
 * therefore be in a scene.
 */
#include "engine/behaviour.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace engine {

Engine& Behaviour::engine() const { return gameObject().scene().engine(); }
Scene& Behaviour::scene() const { return gameObject().scene(); }
float Behaviour::deltaTime() const { return engine().deltaTime(); }
void Behaviour::startSequence(Sequence sequence) { scene().startSequence(*this, std::move(sequence)); }

}  // namespace engine
