#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/audio.h"
#include "engine/background_job.h"
#include "engine/camera.h"
#include "engine/draw_list.h"
#include "engine/key_value_store.h"
#include "engine/keyboard.h"
#include "engine/math.h"
#include "engine/object_ref.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/scene.h"

namespace engine {

// The back end's services. The engine does not own them; they must outlive it.
struct Services {
    KeyValueStore* store = nullptr;
    AudioDevice* audio = nullptr;
    Platform* platform = nullptr;
    AdService* ads = nullptr;
    Renderer* renderer = nullptr;  // optional: no drawing without one
    JobRunner* jobs = nullptr;     // optional: without one, jobs run in slices between frames
};

using SceneBuilder = std::function<void(Scene&)>;

// One running game: scenes by build index, the frame loop, pointer input and
// the process-wide values that outlive scene loads. Everything but post() is
// main-thread only.
class Engine {
public:
    static constexpr float kPhysicsStep = 0.02f;  // seconds

    explicit Engine(Services services, std::uint64_t seed = 0x5EED5EEDull);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    void registerScene(int buildIndex, std::string name, SceneBuilder builder);
    bool hasScene(int buildIndex) const { return builders_.count(buildIndex) != 0; }
    std::string sceneName(int buildIndex) const;

    // Asks for a scene; it replaces the current one at the end of the current
    // frame. An unknown index logs one error and changes nothing.
    void loadScene(int buildIndex);
    // Replaces the current scene at once (start-up, tests).
    bool loadSceneNow(int buildIndex);
    Scene* scene() const { return scene_.get(); }
    bool loadPending() const { return pendingLoad_ >= 0; }

    // One frame of `seconds` (any duration >= 0): posted tasks, pending
    // before-first-frame steps, fixed physics steps, pointer reports, frame
    // steps, sequences, drawing, destruction, then a pending scene load.
    void frame(float seconds);
    // The same frame, its picture handed to no renderer: one of the frames a
    // loop catches up on in one go (see framesPerWake), all but the last.
    void frameUnseen(float seconds);
    // Pictures built so far: every frame shown builds one, an unseen frame
    // only when something other than frames that may wait fell due in it.
    std::uint64_t picturesBuilt() const { return picturesBuilt_; }
    float deltaTime() const { return deltaTime_; }

    // How long a loop may rest before the next frame, in seconds after the
    // frame just run: 0 when the next frame has work at once (input or posted
    // tasks waiting, something moving, the picture still changing), else the
    // nearest due moment of a sequence, a behaviour, the ad service or the
    // platform, or kNothingDue when only input can change anything. A loop
    // that rests runs its next frame then (or at the frame rate, whichever is
    // later), or sooner on input, and hands the frame all the time that passed.
    double secondsUntilDue() const;
    // While secondsUntilDue() is 0 only because behaviours whose frames may
    // wait are due (Behaviour::framesPerWake), with nothing else due at once:
    // how many frames a resting loop may let fall due before it runs them,
    // one frame period each, and shows the last. Else 1: every frame as it
    // falls due. A loop that takes the offer still wakes at
    // secondsUntilFirm(), so what anything else times lands on its frame.
    int framesPerWake() const;
    // What secondsUntilDue() would say without the frames that may wait: a
    // change on screen in a frame that only they were due in needs no
    // settling frames of its own.
    double secondsUntilFirm() const;
    // After input, a change on screen, an overlap begun or ended or any other
    // work, frames keep coming until this many frames and this many physics
    // steps have passed with none of it: what one frame sets off (an overlap
    // seen at the next physics step, a message shown a frame later) is seen
    // through before the game rests.
    static constexpr int kSettleFrames = 2;
    static constexpr int kSettleSteps = 2;
    std::uint64_t frameCount() const { return frameCount_; }

    // Pointer input in screen pixels (origin bottom-left), queued until the
    // next frame's pointer dispatch. On touch, the first finger. Between two
    // positions the pointer is taken to move in a straight line: every object
    // on the way hears its entry and leave in order (see
    // Behaviour::onPointerStep), unless the pointer was gone and not held in
    // between, when it simply appears at the new place.
    void pointerMove(Vec2 pixel);
    void pointerDown(Vec2 pixel);
    void pointerUp(Vec2 pixel);
    void pointerGone();
    // Whether the pointer will be held, and where it will be, once the
    // reports still queued are dispatched.
    bool pointerHeldAfterQueue() const;
    Vec2 pointerPositionAfterQueue() const;

    // The game is closing: the scene's behaviours hear onSceneEnd (once; a
    // scene replaced by another hears it then). A front end calls it before
    // the store's last writes.
    void endScene();

    // A front end reports the player leaving (true) and coming back (false);
    // the scene's active behaviours hear it at once (Behaviour::onAway).
    // Repeats of the same state are not passed on.
    void setAway(bool away);
    bool away() const { return away_; }
    Vec2 pointerPosition() const { return pointer_.position; }
    bool pointerHeld() const { return pointer_.held; }
    GameObject* hoveredObject() const { return pointer_.hovered.get(); }

    ScreenSize screen() const { return screen_; }
    void setScreen(ScreenSize screen) { screen_ = screen; }
    // The UI canvas fitted into the main camera's viewport.
    float canvasScale() const;
    Vec2 canvasToScreen(Vec2 canvas) const;
    Vec2 screenToCanvas(Vec2 pixel) const;
    // The same, with the scene's main camera (or null) already at hand:
    // callers that map many points look it up once.
    Vec2 canvasToScreen(Vec2 canvas, const Camera* main) const;
    Vec2 screenToCanvas(Vec2 pixel, const Camera* main) const;

    // The control of the advertisement covering the game, in pixels; none
    // while no advertisement is up (it owns the pointer then).
    std::optional<Rect> advertisementControl() const;
    KeyValueStore& store() { return *services_.store; }
    AudioSystem& audio() { return audio_; }
    Platform& platform() { return *services_.platform; }
    AdService& ads() { return *services_.ads; }
    Random& random() { return random_; }
    void logError(const std::string& message) { services_.platform->logError(message); }

    // A process-wide value of type T: made on first use, kept across scene
    // loads, gone with the engine.
    template <class T>
    T& global() {
        auto& slot = globals_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }

    // Where background jobs run: the back end's runner, or slices after each frame.
    JobRunner& jobs() { return services_.jobs ? *services_.jobs : slicedJobs_; }
    const JobRunner& jobs() const {
        if (services_.jobs) return *services_.jobs;
        return slicedJobs_;
    }
    void startJob(std::shared_ptr<BackgroundJob> job) { jobs().start(std::move(job)); }

    // Thread-safe: runs the task on the main thread at the start of the next
    // frame, and calls the wake hook (a loop resting between frames sets one).
    void post(std::function<void()> task);
    // Called from post(), on the posting thread; must be thread-safe.
    void setWakeHook(std::function<void()> wake);

    // The frame as it would be drawn now.
    DrawList buildDrawList() const;

    // The keyboard's ring (see FocusRing): set by a keyboard driver, drawn by the engine.
    FocusRing& focusRing() { return focusRing_; }
    const FocusRing& focusRing() const { return focusRing_; }

    // Scenes loaded from now on fade in from black over this many seconds
    // (0: no fade). Only the picture fades: the scene runs from its first frame.
    void setSceneFade(float seconds) { sceneFade_ = seconds; }
    // How dark the fade covers the picture now, 0..1.
    float sceneFadeCover() const;

private:
    struct PointerEvent {
        enum class Kind { Move, Down, Up, Gone } kind;
        Vec2 position;
    };
    struct PointerState {
        Vec2 position;
        bool present = false;
        bool held = false;
        ObjectRef hovered;
        ObjectRef pressed;
    };

    // False when there was nothing to run.
    bool runPosted();
    // Draws the frame; true when the picture differs from the last one
    // built. An unseen frame with only frames that may wait due (`waiting`)
    // builds none and counts as changed.
    bool renderFrame(bool drawn, bool waiting);
    void runFrame(float seconds, bool drawn);
    // `work`: input, tasks, starts, overlaps, sequences or a load; `changed`:
    // a new picture, in a frame that only frames that may wait were due in
    // when `waiting`.
    void noteFrame(bool work, bool changed, bool waiting, int steps);
    // `withSettling`: due at once while frames settle after work or a change.
    double nextDue(bool withWaitingFrames, bool withSettling) const;
    void dispatchPointer();
    void updateHover();
    // Moves the pointer to `to`, following the path from where it was.
    void movePointer(Vec2 to);
    void hoverTo(GameObject* under);
    void runDuePointerStep();
    void applyPendingLoad();
    const Camera* currentMainCamera() const;
    // The main camera's viewport in pixels, or the whole screen without one.
    Rect canvasViewport(const Camera* main) const;
    static float canvasScaleIn(Rect viewport);

    Services services_;
    AudioSystem audio_;
    Random random_;
    ScreenSize screen_;
    std::map<int, std::pair<std::string, SceneBuilder>> builders_;
    std::unique_ptr<Scene> scene_;
    int pendingLoad_ = -1;
    float deltaTime_ = 0.0f;
    double physicsDebt_ = 0.0;
    std::uint64_t frameCount_ = 0;
    bool away_ = false;
    FocusRing focusRing_;
    float sceneFade_ = 0.0f;
    float currentFade_ = 0.0f;  // the fade of the scene now loaded
    double sceneAge_ = 0.0;  // seconds of frames since the scene loaded
    std::vector<PointerEvent> pointerEvents_;
    PointerState pointer_;
    // The last picture built, to tell a changing screen from a still one.
    DrawList lastPicture_;
    std::uint64_t picturesBuilt_ = 0;
    // Frames and physics steps since the last frame that did work.
    int quietFrames_ = 0;
    int quietSteps_ = 0;
    // The same, counting a picture changed in a frame that only frames that
    // may wait were due in as quiet.
    int firmQuietFrames_ = 0;
    int firmQuietSteps_ = 0;
    // A report went out in this frame's dispatch since the last pointer step.
    bool pointerStepDue_ = false;
    std::vector<GameObject*> pointerPath_;  // scratch of movePointer
    std::map<std::type_index, std::shared_ptr<void>> globals_;
    SlicedJobRunner slicedJobs_;
    mutable std::mutex postedMutex_;
    std::function<void()> wake_;  // under postedMutex_
    std::vector<std::function<void()>> posted_;
};

}  // namespace engine
