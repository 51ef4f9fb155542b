/*
 * Runs the game frame by frame: runFrame takes in posted tasks and time, then steps the scene,
 * hands out pointer input, draws, and makes a requested scene change last. Tasks, pointer events
 * and loadScene requests are queued and consumed at fixed points of the frame. Each frame notes
 * whether it did work or changed the picture; nextDue combines those notes with the deadlines of
 * scene and services to tell how long the next frame can wait. The mutex covers just the posted
 * tasks and the wake hook.
 */
#include "engine/engine.h"

#include <algorithm>

#include "engine/behaviour.h"

namespace engine {

Engine::Engine(Services services, std::uint64_t seed)
    : services_(services), audio_(services.audio), random_(seed) {}

// The scene goes before the members are destroyed, so its objects can still use the rest of the
// engine while they end.
Engine::~Engine() { scene_.reset(); }

void Engine::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
    builders_[buildIndex] = {std::move(name), std::move(builder)};
}

std::string Engine::sceneName(int buildIndex) const {
    const auto found = builders_.find(buildIndex);
    return found == builders_.end() ? std::string() : found->second.first;
}

void Engine::loadScene(int buildIndex) {
    if (!hasScene(buildIndex)) {
        logError("loadScene: no scene has build index " + std::to_string(buildIndex) +
                 "; the current scene stays");
        return;
    }
    // Only noted here, because the caller may be a hook of the scene being replaced. A later
    // request in the same frame overrides an earlier one.
    pendingLoad_ = buildIndex;
}

bool Engine::loadSceneNow(int buildIndex) {
    const auto found = builders_.find(buildIndex);
    if (found == builders_.end()) {
        logError("loadScene: no scene has build index " + std::to_string(buildIndex) +
                 "; the current scene stays");
        return false;
    }
    // An older request must not replace this scene at the end of the frame. Clearing it before the
    // builder runs keeps a request the builder makes itself.
    pendingLoad_ = -1;
    // Both refer to objects of the old scene, which get no leave or release report for this.
    pointer_.hovered.reset();
    pointer_.pressed.reset();
    endScene();
    scene_.reset();  // the old scene and all its objects end first
    sceneAge_ = 0.0;
    currentFade_ = sceneFade_;
    scene_ = std::make_unique<Scene>(*this, buildIndex);
    // scene_ is already set, so the builder can reach the new scene through the engine.
    found->second.second(*scene_);
    scene_->runCreationSteps();
    return true;
}

// 1 covers the scene fully, 0 not at all: with a fade of 0.5 seconds, an age of 0.125 gives 0.75.
float Engine::sceneFadeCover() const {
    if (currentFade_ <= 0.0f) return 0.0f;
    return static_cast<float>(std::clamp(1.0 - sceneAge_ / currentFade_, 0.0, 1.0));
}

void Engine::endScene() {
    if (scene_) scene_->tellEnd();
}

void Engine::applyPendingLoad() {
    if (pendingLoad_ < 0) return;
    const int index = pendingLoad_;
    pendingLoad_ = -1;
    loadSceneNow(index);
}

// The hook runs with the mutex held, so it must not call post or setWakeHook itself: that would
// lock the same mutex twice.
void Engine::post(std::function<void()> task) {
    std::lock_guard<std::mutex> lock(postedMutex_);
    posted_.push_back(std::move(task));
    if (wake_) wake_();
}

void Engine::setWakeHook(std::function<void()> wake) {
    std::lock_guard<std::mutex> lock(postedMutex_);
    wake_ = std::move(wake);
}

bool Engine::runPosted() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        // Tasks run outside the lock, so a task may post another; that one waits for the next
        // frame.
        tasks.swap(posted_);
    }
    for (auto& task : tasks) task();
    return !tasks.empty();
}

bool Engine::renderFrame(bool drawn, bool waiting) {
    if (!services_.renderer) return false;
    // Nobody sees this picture, and only frames that may wait are due: what
    // changed matters only to those frames, which are due anyway. Building
    // it would be most of such a frame's cost; the next picture shown is
    // still told from the last one built.
    if (!drawn && waiting) return true;
    ++picturesBuilt_;
    DrawList picture = buildDrawList();
    if (drawn) services_.renderer->render(picture);
    // The result says whether the picture differs from the last one built, which noteFrame needs;
    // a shown frame is rendered either way.
    if (picture == lastPicture_) return false;
    lastPicture_ = std::move(picture);
    return true;
}

// Two tallies of quiet frames and the physics steps in them. The firm one overlooks picture
// changes made by frames that may wait: after three such frames without work, two steps each,
// quietFrames_ is 0 while firmQuietFrames_ is 3 and firmQuietSteps_ is 6.
void Engine::noteFrame(bool work, bool changed, bool waiting, int steps) {
    const auto settle = [steps](bool busy, int& frames, int& physicsSteps) {
        if (busy) {
            frames = 0;
            physicsSteps = 0;
            return;
        }
        ++frames;
        physicsSteps += steps;
    };
    settle(work || changed, quietFrames_, quietSteps_);
    settle(work || (changed && !waiting), firmQuietFrames_, firmQuietSteps_);
}

double Engine::secondsUntilDue() const { return nextDue(true, true); }

double Engine::secondsUntilFirm() const { return nextDue(false, true); }

// More than one only when a frame is due now and nothing but frames that may wait asks for it.
int Engine::framesPerWake() const {
    if (!scene_ || secondsUntilDue() > 0.0 || secondsUntilFirm() <= 0.0) return 1;
    return scene_->framesPerWake();
}

// Returns 0 when a frame is due at once, kNothingDue when nothing asks for one. Reasons for an
// immediate frame end the search; otherwise the earliest deadline wins, so 3 seconds from the ads
// and 0.5 from the scene give 0.5. Without withSettling the quiet tallies are left out, as
// runFrame needs in order to judge a frame by its real causes.
double Engine::nextDue(bool withWaitingFrames, bool withSettling) const {
    {
        std::lock_guard<std::mutex> lock(postedMutex_);
        if (!posted_.empty()) return 0.0;
    }
    if (!pointerEvents_.empty() || pendingLoad_ >= 0) return 0.0;
    // Both tallies must fill up, since a short frame may hold no physics step and a long one
    // several.
    const bool settling = withWaitingFrames ? quietFrames_ < kSettleFrames || quietSteps_ < kSettleSteps
                                            : firmQuietFrames_ < kSettleFrames || firmQuietSteps_ < kSettleSteps;
    if (settling && withSettling) return 0.0;
    if (jobs().wantsFrames()) return 0.0;
    if (sceneFadeCover() > 0.0f) return 0.0;
    double due = kNothingDue;
    if (services_.ads) {
        if (services_.ads->isShowing()) return 0.0;
        due = std::min(due, services_.ads->secondsUntilDue());
    }
    if (services_.platform) due = std::min(due, services_.platform->secondsUntilDue());
    if (services_.audio) due = std::min(due, services_.audio->secondsUntilSilent());
    if (scene_) due = std::min(due, withWaitingFrames ? scene_->secondsUntilDue() : scene_->secondsUntilFirm());
    return std::max(due, 0.0);
}

void Engine::frame(float seconds) { runFrame(seconds, true); }

// Time, input and hooks run as in a shown frame; just the drawing is left out.
void Engine::frameUnseen(float seconds) { runFrame(seconds, false); }

void Engine::runFrame(float seconds, bool drawn) {
    seconds = std::max(seconds, 0.0f);
    // Only frames that may wait fall due in this one, settling aside: what
    // it changes on screen is theirs, and needs no settling of its own.
    const bool waiting = scene_ && nextDue(false, false) > seconds;
    // The waiting flag is settled before this point because the steps below use up the tasks and
    // pointer events that nextDue looks at.
    ++frameCount_;
    if (services_.audio) services_.audio->restIfSilent();
    bool work = runPosted() || !pointerEvents_.empty();
    if (services_.ads) services_.ads->advance(seconds);
    if (services_.ads && services_.ads->isShowing()) {
        // An advertisement covers the game: time stands still and the
        // pointer belongs to the advertisement.
        deltaTime_ = 0.0f;
        std::vector<PointerEvent> events;
        events.swap(pointerEvents_);
        for (const PointerEvent& event : events) {
            pointer_.position = event.position;
            // Asked again for each event, as a release may close the advertisement. The remaining
            // events are dropped, so none of them reaches the game.
            if (event.kind == PointerEvent::Kind::Up && services_.ads->isShowing())
                services_.ads->pointerReleased(event.position, screen_);
        }
        renderFrame(drawn, false);
        jobs().betweenFrames();
        // Counts as busy, so the game has to settle afresh once the advertisement is gone.
        noteFrame(true, true, false, 0);
        return;
    }
    deltaTime_ = seconds;
    if (!scene_) {
        jobs().betweenFrames();
        // No physics runs without a scene, so the steps needed for settling are credited here.
        noteFrame(work, false, false, kSettleSteps);
        return;
    }
    sceneAge_ += seconds;
    scene_->advanceTime(seconds);
    // The call stands left of the || so that it runs even when work is already true; the same
    // holds below.
    work = scene_->runPendingStarts() || work;

    // Frame time is spent in fixed steps and the rest carries over: at 0.02 per step, a
    // 0.05-second frame makes two steps and leaves 0.01, and the next one makes three.
    physicsDebt_ += seconds;
    // A little slack keeps 0.02-second frames at exactly one step each.
    int steps = 0;
    while (physicsDebt_ + 1e-9 >= kPhysicsStep) {
        physicsDebt_ -= kPhysicsStep;
        work = scene_->physicsStep() || work;
        ++steps;
    }

    // After physics, so the pointer meets objects where they now are, and before the frame steps,
    // so those see its effect in this frame.
    dispatchPointer();
    scene_->runFrameSteps();
    work = scene_->resumeSequences() || work;
    const bool changed = renderFrame(drawn, waiting);
    scene_->flushDestroyed();
    // Read before applyPendingLoad clears the index, so a frame that changes scenes counts as
    // work.
    work = work || pendingLoad_ >= 0;
    applyPendingLoad();
    // The frame's work is done: a quiet moment for writes still waiting,
    // then the background jobs' slice.
    if (services_.store) services_.store->retryWrites();
    jobs().betweenFrames();
    noteFrame(work, changed, waiting, steps);
}

// A value means an advertisement is showing, even if its rect is empty: KeyboardPointer then keeps
// keys from the game but clicks only a rect with a size.
std::optional<Rect> Engine::advertisementControl() const {
    if (!services_.ads || !services_.ads->isShowing()) return std::nullopt;
    return services_.ads->controlRect(screen_);
}

void Engine::setAway(bool away) {
    if (away == away_) return;
    away_ = away;
    if (scene_) scene_->tellAway(away);
}

void Engine::pointerMove(Vec2 pixel) { pointerEvents_.push_back({PointerEvent::Kind::Move, pixel}); }
void Engine::pointerDown(Vec2 pixel) { pointerEvents_.push_back({PointerEvent::Kind::Down, pixel}); }
void Engine::pointerUp(Vec2 pixel) { pointerEvents_.push_back({PointerEvent::Kind::Up, pixel}); }
void Engine::pointerGone() { pointerEvents_.push_back({PointerEvent::Kind::Gone, pointer_.position}); }

// Plays the queued presses and releases over the current state without dispatching them: not held,
// then Down, Up, Down gives true.
bool Engine::pointerHeldAfterQueue() const {
    bool held = pointer_.held;
    for (const PointerEvent& event : pointerEvents_) {
        if (event.kind == PointerEvent::Kind::Down) held = true;
        if (event.kind == PointerEvent::Kind::Up) held = false;
    }
    return held;
}

Vec2 Engine::pointerPositionAfterQueue() const {
    return pointerEvents_.empty() ? pointer_.position : pointerEvents_.back().position;
}

namespace {
template <class Hook>
void tell(GameObject* object, Hook hook) {
    if (!object) return;
    // Behaviours a hook attaches hear nothing of this report.
    const std::size_t count = object->behaviours().size();
    // Indexed afresh each time, because attaching a behaviour can reallocate the list.
    for (std::size_t i = 0; i < count; ++i) hook(*object->behaviours()[i]);
}
}  // namespace

// Lets an object the pointer entered or pressed act before the next event of the same frame;
// otherwise a quick sweep over several objects would leave each before it could respond.
void Engine::runDuePointerStep() {
    if (!pointerStepDue_ || !scene_) return;
    pointerStepDue_ = false;
    scene_->runPointerSteps();
}

void Engine::hoverTo(GameObject* under) {
    if (under == pointer_.hovered.get()) return;
    // What the pointer reached in this frame acts before the pointer moves on.
    runDuePointerStep();
    // Read again, as the pointer steps may have changed what is hovered.
    GameObject* before = pointer_.hovered.get();
    if (under == before) return;
    // The old object hears its leave before the new one its entry.
    pointer_.hovered = ObjectRef(under);
    tell(before, [](Behaviour& b) { b.onPointerLeave(); });
    // The leave hook may have replaced the scene, which empties hovered; under must then not be
    // touched.
    if (under && pointer_.hovered.get() == under) {
        tell(under, [](Behaviour& b) { b.onPointerEnter(); });
        pointerStepDue_ = true;
    }
}

void Engine::updateHover() { hoverTo(pointer_.present && scene_ ? scene_->hitTest(pointer_.position) : nullptr); }

void Engine::movePointer(Vec2 to) {
    const Vec2 from = pointer_.position;
    // A pointer that was gone (a lifted finger, a mouse outside the window)
    // appears where it comes back; one that is held was dragged there.
    const bool followed = (pointer_.present || pointer_.held) && scene_ && (from.x != to.x || from.y != to.y);
    pointer_.position = to;
    pointer_.present = true;
    if (!followed) {
        updateHover();
        return;
    }
    // Kept for comparison: any hook along the way may load another scene.
    const Scene* swept = scene_.get();
    swept->pointerPath(from, to, pointerPath_);
    for (GameObject* over : pointerPath_) {
        if (scene_.get() != swept) break;  // a hook replaced the scene: the way is gone with it
        hoverTo(over && !over->isDestroyed() ? over : nullptr);
    }
}

void Engine::dispatchPointer() {
    std::vector<PointerEvent> events;
    // Events queued by hooks wait for the next frame.
    events.swap(pointerEvents_);
    // What the pointer reached in earlier frames has had its frame steps.
    pointerStepDue_ = false;
    for (const PointerEvent& event : events) {
        if (!scene_) break;
        switch (event.kind) {
            case PointerEvent::Kind::Move:
                movePointer(event.position);
                break;
            case PointerEvent::Kind::Down:
                movePointer(event.position);
                pointer_.held = true;
                // Remembered so that the release goes to the object pressed, wherever the pointer
                // is by then.
                pointer_.pressed = pointer_.hovered;
                tell(pointer_.pressed.get(), [](Behaviour& b) { b.onPointerPress(); });
                pointerStepDue_ = true;
                // The press may have moved objects under the pointer.
                updateHover();
                break;
            case PointerEvent::Kind::Up: {
                // A release with no pointer present or held only records the place, without making
                // the pointer appear.
                if (pointer_.present || pointer_.held) movePointer(event.position);
                else pointer_.position = event.position;
                // The last object a drag reached acts while the pointer still counts as held.
                runDuePointerStep();
                pointer_.held = false;
                GameObject* pressed = pointer_.pressed.get();
                pointer_.pressed.reset();
                tell(pressed, [](Behaviour& b) { b.onPointerRelease(); });
                pointerStepDue_ = true;
                break;
            }
            case PointerEvent::Kind::Gone:
                // held stays as it is, so a drag that leaves and comes back is still followed as a
                // drag.
                pointer_.present = false;
                updateHover();
                break;
        }
    }
    // Objects move under a still pointer too (a held ball drops behind its cell).
    updateHover();
}

Rect Engine::canvasViewport(const Camera* main) const {
    return main ? main->pixelRect(screen_)
                : Rect{0.0f, 0.0f, static_cast<float>(screen_.width), static_cast<float>(screen_.height)};
}

// The smaller ratio makes the whole canvas fit: a viewport twice as wide and three times as high
// as the canvas gives 2.
float Engine::canvasScaleIn(Rect viewport) { return std::min(viewport.width / kCanvasWidth, viewport.height / kCanvasHeight); }

const Camera* Engine::currentMainCamera() const { return scene_ ? scene_->mainCamera() : nullptr; }

float Engine::canvasScale() const { return canvasScaleIn(canvasViewport(currentMainCamera())); }

Vec2 Engine::canvasToScreen(Vec2 canvas) const { return canvasToScreen(canvas, currentMainCamera()); }

// Canvas coordinates count from the viewport's centre. In a viewport at (100, 0) of 800 by 600
// with scale 0.5, canvas (40, -20) lands on pixel (520, 290).
Vec2 Engine::canvasToScreen(Vec2 canvas, const Camera* main) const {
    const Rect r = canvasViewport(main);
    const float s = canvasScaleIn(r);
    return {r.x + r.width * 0.5f + canvas.x * s, r.y + r.height * 0.5f + canvas.y * s};
}

Vec2 Engine::screenToCanvas(Vec2 pixel) const { return screenToCanvas(pixel, currentMainCamera()); }

Vec2 Engine::screenToCanvas(Vec2 pixel, const Camera* main) const {
    const Rect r = canvasViewport(main);
    const float s = canvasScaleIn(r);
    // A viewport without size has no inverse; the canvas centre stands in for it.
    if (s == 0.0f) return {};
    return {(pixel.x - (r.x + r.width * 0.5f)) / s, (pixel.y - (r.y + r.height * 0.5f)) / s};
}

}  // namespace engine
