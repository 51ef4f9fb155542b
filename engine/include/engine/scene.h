#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/broad_phase.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/sequence.h"
#include "engine/shapes.h"

namespace engine {

class Behaviour;
class Camera;
class CanvasItem;
class Engine;
class PointerArea;
class ShapeVisual;
class TriggerArea;

// The objects of one loaded scene. A builder fills a fresh scene (as a scene
// file would); the engine then runs every creation step, then the
// before-first-frame steps, then frames. Everything ends with the scene.
class Scene {
public:
    Scene(Engine& engine, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Engine& engine() const { return *engine_; }
    int buildIndex() const { return buildIndex_; }

    // A live object, optionally under a parent (local position zero).
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // An object kept out of play as a source for spawn(): it takes no frames,
    // pointer or overlaps, is never drawn and is not found by name.
    GameObject& createTemplate(std::string name, GameObject* parent = nullptr);

    // First live object of that name in creation order, active or not.
    GameObject* find(std::string_view name) const;

    // A copy of the template (with its children and components) at a world
    // position. Creation steps of the copy run inside this call when the
    // scene is running. An empty template logs one error and returns null.
    GameObject* spawn(const ObjectRef& source, Vec3 position);

    // Destroys the object and its children: references to them read empty at
    // once; the memory goes at the end of the frame.
    void destroy(GameObject& object);

    // The camera flagged main on a live, active object, else null.
    Camera* mainCamera() const;
    // Cameras of active objects, in drawing order (ascending depth).
    std::vector<Camera*> cameras() const;

    // Live objects in creation order (destroyed ones until the frame ends).
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
    // Seconds of frames since the scene was loaded.
    double time() const { return time_; }

    // What the engine counts of its own work, for statistics.
    struct Statistics {
        // Pairs of trigger areas whose bounds the last physics step compared.
        std::size_t candidatePairs = 0;
        // Waiting behaviours the last round of before-first-frame steps
        // looked at, started or not (inactive ones wait and are looked at
        // again in each pass a spawning start causes).
        std::size_t startVisits = 0;
    };
    const Statistics& statistics() const { return statistics_; }

    // --- driven by the engine ---
    void runCreationSteps();
    // True when a before-first-frame step ran.
    bool runPendingStarts();
    // True when an overlap began or ended.
    bool physicsStep();
    void runFrameSteps();
    void tellAway(bool away);
    // Every started behaviour's onSceneEnd, once for the scene's life.
    void tellEnd();
    // True when a sequence took a step.
    bool resumeSequences();
    // Seconds until a sequence's next step or a behaviour's next due frame
    // (see Behaviour::secondsUntilDue); 0 while a start is waiting to run.
    double secondsUntilDue() const;
    // The same, leaving out behaviours whose frames may wait (framesPerWake > 1).
    double secondsUntilFirm() const;
    // The fewest frames per wake among the behaviours due now whose frames
    // may wait; 1 when there are none.
    int framesPerWake() const;
    // Every active behaviour's onPointerStep, in creation order.
    void runPointerSteps();
    void flushDestroyed();
    void advanceTime(double seconds) { time_ += seconds; }
    void startSequence(Behaviour& owner, Sequence sequence);
    // The object the pointer would hit at a screen pixel: canvas items first,
    // then world objects nearest the viewer.
    GameObject* hitTest(Vec2 screenPixel) const;
    // The objects the pointer is over in turn as it moves in a straight line
    // between two pixels, under the same rules as hitTest at every point of
    // the way: the one at `from` first, the one at `to` last, each change
    // once, null for a stretch over nothing. Replaces the contents of `out`.
    // The areas are taken as they stand at the call.
    void pointerPath(Vec2 fromPixel, Vec2 toPixel, std::vector<GameObject*>& out) const;

private:
    friend class GameObject;
    double nextDue(bool withWaitingFrames) const;
    struct RunningSequence {
        ObjectRef owner;
        Sequence sequence;
        double due;
    };
    // Where an area stands and its bounds, worked out again only when its
    // object's transform or the area's shape has changed since.
    struct Placement {
        std::uint64_t version = 0;  // the object's transform version then; 0: not yet placed
        Shape2D shape;
        ResolvedShape resolved;
        Rect box;
    };
    // A pointer target; the hit test reads its object's canvas item and
    // shape visual, which the object keeps at hand.
    struct PointerTarget {
        PointerArea* area;
        GameObject* object;
        mutable Placement placement;  // kept up to date by the hit test
    };
    struct Trigger {
        TriggerArea* area;
        GameObject* object;
        Placement placement;
    };
    // A trigger taking part in one physics step.
    struct LiveTrigger {
        GameObject* object;
        const ResolvedShape* placed;
    };
    // Objects stay in memory until flushDestroyed, which drops their pairs.
    struct Overlap {
        GameObject* a;
        GameObject* b;
        friend bool operator==(const Overlap&, const Overlap&) = default;
    };

    GameObject& make(std::string name, GameObject* parent, bool isTemplate);
    GameObject& cloneTree(const GameObject& source, GameObject* parent, std::vector<Behaviour*>& made);
    void componentAttached(GameObject& object, Component& component);
    void markDestroyed(GameObject& object);
    static void reportOverlap(GameObject& to, GameObject& other, bool ended);
    // The area where its object stands now: the placement kept of it, worked
    // out again first if the object's transform or the shape has changed.
    static const Placement& place(Placement& kept, const Shape2D& shape, const GameObject& object);
    static void placeAgain(Placement& kept, const Shape2D& shape, const GameObject& object);
    // Pointer targets that can take the pointer now, placed where they stand.
    struct LiveTarget;
    // The target's area where it stands, or null if it cannot take the pointer now.
    const ResolvedShape* placedIfLive(const PointerTarget& target) const;
    static LiveTarget rankOf(const PointerTarget& target, const ResolvedShape* placed);
    static bool takesOver(const LiveTarget& later, const LiveTarget& best);

    Engine* engine_;
    int buildIndex_;
    bool running_ = false;
    double time_ = 0.0;
    std::uint32_t nextObjectId_ = 0;
    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<std::shared_ptr<GameObject>> templates_;
    std::vector<Behaviour*> behaviours_;
    std::vector<Behaviour*> unstarted_;
    std::vector<Trigger> triggers_;
    std::vector<PointerTarget> pointerAreas_;
    std::vector<std::pair<Camera*, GameObject*>> cameras_;
    std::vector<Overlap> overlaps_;
    // Scratch lists of physicsStep, kept to spare allocations every step.
    std::vector<LiveTrigger> live_;
    std::vector<AreaBounds> liveBounds_;  // live_'s bounds, for the broad phase
    BroadPhase broadPhase_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> candidates_;
    std::vector<Overlap> now_;
    std::vector<Overlap> previous_;
    std::vector<RunningSequence> sequences_;
    bool anyDestroyed_ = false;
    bool ended_ = false;
    Statistics statistics_;
};

}  // namespace engine
