#pragma once

#include "engine/component.h"
#include "engine/due.h"
#include "engine/sequence.h"

namespace engine {

class Engine;
class FieldSink;
class GameObject;
class Scene;

// A component with hooks the engine calls. All hooks run on the main thread.
//
// Order: onCreate of every object of a freshly loaded scene runs before any
// onStart; onStart runs before the behaviour's first onFrame (for an object
// that starts inactive, before its first frame as an active object). A copy
// spawned while the scene runs has onCreate called inside the spawn call.
class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other) {}
    Behaviour& operator=(const Behaviour&) { return *this; }

    virtual void onCreate() {}
    virtual void onStart() {}
    // Once per frame while the object is active in the hierarchy.
    virtual void onFrame() { frameHookEmpty_ = true; }
    // Seconds from now until this behaviour's onFrame next has work that no
    // input, sequence or change on screen brings about by itself (a clock's
    // next whole second, a glide under way: 0). A loop that rests asks it
    // after each frame. Behaviours without an onFrame of their own are never
    // due; one with an onFrame that does not say is due every frame.
    virtual double secondsUntilDue() const { return frameHookEmpty_ ? kNothingDue : 0.0; }
    // How many of its frames, while it is due every frame, a resting loop
    // may let fall due before it runs them one after another and shows only
    // the last (see Engine::framesPerWake). For work whose every step counts,
    // frame by frame, but whose picture nobody needs at the very moment: a
    // slow pulse. 1, the default: each frame as it falls due.
    virtual int framesPerWake() const { return 1; }

    // Pointer reports on this object (it needs a PointerArea).
    virtual void onPointerPress() {}
    // Goes to the object that took the press, wherever the pointer is and
    // even if the object was hidden since.
    virtual void onPointerRelease() {}
    virtual void onPointerEnter() {}
    virtual void onPointerLeave() {}
    // The pointer's path within a frame, in steps. The pointer can cross
    // several objects between two frames (a flick, a long touch move); the
    // engine reports each entry and leave in order, and when the pointer
    // moves on from something it reached in this frame (or is released
    // after such a report), it first runs this step of every active
    // behaviour, in creation order, with deltaTime() the frame's duration.
    // A behaviour whose per-frame step acts on what the pointer is over does
    // that work here too, so a fast motion has the effect of the same motion
    // made slowly, one frame at each place. Others leave it empty.
    virtual void onPointerStep() {}

    // Every physics step (0.02 s) while this object's trigger area overlaps
    // another one, and once when the overlap ends (also when either object is
    // hidden or destroyed).
    virtual void onOverlapStay(GameObject& /*other*/) {}
    virtual void onOverlapEnd(GameObject& /*other*/) {}

    // The player left the game (its window minimised, hidden or without the
    // focus; the page hidden) or came back. No frame runs while away; a
    // game pauses here what must not go on unseen.
    virtual void onAway(bool /*away*/) {}

    // Once, as the scene ends: another scene replaces it, or the game closes
    // (Engine::endScene). The services (the store above all) are still there;
    // no frame of this scene follows.
    virtual void onSceneEnd() {}

    // Shows the fields a tool may read, each under its own name. Only reads.
    virtual void inspect(FieldSink& /*out*/) const {}

    Engine& engine() const;
    Scene& scene() const;
    // Duration of the current frame in seconds.
    float deltaTime() const;
    // Runs the sequence's first step now; later steps resume after their waits.
    void startSequence(Sequence sequence);

private:
    friend class Scene;
    bool started_ = false;
    bool created_ = false;
    bool frameHookEmpty_ = false;  // set by the default onFrame, the first time it runs
};

}  // namespace engine
