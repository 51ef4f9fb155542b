#include "engine/scene.h"

#include <algorithm>
#include <cstring>

#include "engine/areas.h"
#include "engine/behaviour.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/visuals.h"

namespace engine {
namespace {

// Waits are compared with a little slack so that frame durations that add up
// to a wait in decimal (0.1 + 0.1 ...) resume on the frame a player expects.
constexpr double kWaitSlack = 1e-6;

template <class A, class B>
GameObject* objectOf(const std::pair<A, B>& entry) {
    return entry.second;
}
template <class Entry>
GameObject* objectOf(const Entry& entry) {
    return entry.object;
}

template <class List>
void eraseDestroyed(List& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const auto& entry) { return objectOf(entry)->isDestroyed(); }),
               list.end());
}

}  // namespace

void Scene::placeAgain(Placement& kept, const Shape2D& shape, const GameObject& object) {
    const Vec3 position = object.position();
    const Vec3 scale = object.worldScale();
    kept.version = object.transformVersion();
    kept.shape = shape;
    kept.resolved = resolve(shape, {position.x, position.y}, {scale.x, scale.y});
    kept.box = bounds(kept.resolved);
}

// Shapes are compared bit for bit: a shape equal in value but not in bits
// is placed again, to the same result.
const Scene::Placement& Scene::place(Placement& kept, const Shape2D& shape, const GameObject& object) {
    static_assert(sizeof(Shape2D) == sizeof(Shape2D::Kind) + 5 * sizeof(float), "no padding bits to compare");
    if (kept.version != object.transformVersion() || std::memcmp(&kept.shape, &shape, sizeof shape) != 0)
        placeAgain(kept, shape, object);
    return kept;
}

Scene::Scene(Engine& engine, int buildIndex) : engine_(&engine), buildIndex_(buildIndex) {}

Scene::~Scene() {
    // Objects may hold references into one another; drop lists first.
    behaviours_.clear();
    unstarted_.clear();
    sequences_.clear();
    objects_.clear();
    templates_.clear();
}

GameObject& Scene::create(std::string name, GameObject* parent) { return make(std::move(name), parent, false); }

GameObject& Scene::createTemplate(std::string name, GameObject* parent) {
    return make(std::move(name), parent, true);
}

GameObject& Scene::make(std::string name, GameObject* parent, bool isTemplate) {
    const bool asTemplate = isTemplate || (parent && parent->isTemplate());
    auto object = std::make_shared<GameObject>(*this, std::move(name), asTemplate);
    GameObject& made = *object;
    (asTemplate ? templates_ : objects_).push_back(std::move(object));
    if (parent) made.setParent(parent);
    return made;
}

GameObject* Scene::find(std::string_view name) const {
    for (const auto& object : objects_)
        if (!object->isDestroyed() && object->name() == name) return object.get();
    return nullptr;
}

void Scene::componentAttached(GameObject& object, Component& component) {
    if (object.isTemplate()) return;
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviours_.push_back(behaviour);
        unstarted_.push_back(behaviour);
        if (running_) {
            behaviour->created_ = true;
            behaviour->onCreate();
        }
    }
    if (auto* area = dynamic_cast<TriggerArea*>(&component)) triggers_.push_back(Trigger{area, &object, {}});
    if (auto* area = dynamic_cast<PointerArea*>(&component)) pointerAreas_.push_back(PointerTarget{area, &object, {}});
    if (auto* camera = dynamic_cast<Camera*>(&component)) cameras_.emplace_back(camera, &object);
}

GameObject& Scene::cloneTree(const GameObject& source, GameObject* parent, std::vector<Behaviour*>& made) {
    GameObject& copy = make(source.name(), parent, false);
    copy.setLabel(source.label());
    copy.setLayer(source.layer());
    copy.setActive(source.activeSelf());
    copy.setLocalPosition(source.localPosition());
    copy.setLocalScale(source.localScale());
    // Attach without running creation steps: the whole tree first.
    const bool wasRunning = running_;
    running_ = false;
    for (const auto& slot : source.components_) {
        auto component = slot.clone(*slot.component);
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) made.push_back(behaviour);
        copy.attach(std::move(component), slot.clone);
    }
    running_ = wasRunning;
    for (const GameObject* child : source.children()) cloneTree(*child, &copy, made);
    return copy;
}

GameObject* Scene::spawn(const ObjectRef& source, Vec3 position) {
    GameObject* from = source.get();
    if (!from) {
        engine_->logError("spawn: the template is empty; nothing was spawned");
        return nullptr;
    }
    std::vector<Behaviour*> made;
    GameObject& copy = cloneTree(*from, nullptr, made);
    copy.setPosition(position);
    if (running_) {
        for (Behaviour* behaviour : made) {
            if (behaviour->created_) continue;
            behaviour->created_ = true;
            behaviour->onCreate();
        }
    }
    return &copy;
}

void Scene::markDestroyed(GameObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    object.handle_->object = nullptr;
    for (Behaviour* behaviour : object.behaviours()) {
        std::replace(behaviours_.begin(), behaviours_.end(), behaviour, static_cast<Behaviour*>(nullptr));
        std::replace(unstarted_.begin(), unstarted_.end(), behaviour, static_cast<Behaviour*>(nullptr));
    }
    for (GameObject* child : object.children()) markDestroyed(*child);
}

void Scene::destroy(GameObject& object) {
    markDestroyed(object);
    anyDestroyed_ = true;
}

void Scene::flushDestroyed() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    // Destroying ends an object's overlaps; its partner hears the end now,
    // while the destroyed object is still in memory.
    std::vector<Overlap> kept;
    for (const Overlap& pair : overlaps_) {
        if (!pair.a->isDestroyed() && !pair.b->isDestroyed()) {
            kept.push_back(pair);
            continue;
        }
        if (!pair.a->isDestroyed()) reportOverlap(*pair.a, *pair.b, true);
        if (!pair.b->isDestroyed()) reportOverlap(*pair.b, *pair.a, true);
    }
    overlaps_ = std::move(kept);
    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    unstarted_.erase(std::remove(unstarted_.begin(), unstarted_.end(), nullptr), unstarted_.end());
    eraseDestroyed(triggers_);
    eraseDestroyed(pointerAreas_);
    eraseDestroyed(cameras_);
    for (const auto& object : objects_)
        if (object->isDestroyed() && object->parent() && !object->parent()->isDestroyed())
            object->setParent(nullptr);
    // Children are destroyed with their parents; release leaves after parents
    // have forgotten them, by dropping every destroyed entry at once.
    std::vector<std::shared_ptr<GameObject>> gone;
    auto keep = std::stable_partition(objects_.begin(), objects_.end(),
                                      [](const auto& object) { return !object->isDestroyed(); });
    gone.assign(std::make_move_iterator(keep), std::make_move_iterator(objects_.end()));
    objects_.erase(keep, objects_.end());
    gone.clear();
}

Camera* Scene::mainCamera() const {
    for (const auto& [camera, object] : cameras_)
        if (camera->isMain && !object->isDestroyed() && object->activeInHierarchy()) return camera;
    return nullptr;
}

std::vector<Camera*> Scene::cameras() const {
    // Each after those of lower or equal depth: equal depths keep the order
    // the cameras came in.
    std::vector<Camera*> active;
    for (const auto& [camera, object] : cameras_) {
        if (object->isDestroyed() || !object->activeInHierarchy()) continue;
        const auto after = std::upper_bound(active.begin(), active.end(), camera->depth,
                                            [](float depth, const Camera* c) { return depth < c->depth; });
        active.insert(after, camera);
    }
    return active;
}

void Scene::runCreationSteps() {
    running_ = true;
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (!behaviour || behaviour->created_) continue;
        behaviour->created_ = true;
        behaviour->onCreate();
    }
}

bool Scene::runPendingStarts() {
    // A start may spawn objects whose starts must also run before the frame.
    bool ranAny = true;
    bool startedAny = false;
    statistics_.startVisits = 0;
    while (ranAny && !unstarted_.empty()) {
        ranAny = false;
        std::vector<Behaviour*> waiting;
        waiting.swap(unstarted_);
        statistics_.startVisits += waiting.size();
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            Behaviour* behaviour = waiting[i];
            if (!behaviour) continue;
            if (behaviour->gameObject().isDestroyed()) continue;
            if (!behaviour->created_ || !behaviour->gameObject().activeInHierarchy()) {
                unstarted_.push_back(behaviour);
                continue;
            }
            behaviour->started_ = true;
            ranAny = true;
            startedAny = true;
            // A start can destroy objects still waiting in this batch: they
            // stay in memory until the frame ends, and the test above skips them.
            behaviour->onStart();
        }
    }
    return startedAny;
}

double Scene::secondsUntilDue() const { return nextDue(true); }

double Scene::secondsUntilFirm() const { return nextDue(false); }

int Scene::framesPerWake() const {
    int fewest = 0;
    for (const Behaviour* behaviour : behaviours_) {
        if (!behaviour || !behaviour->started_ || !behaviour->gameObject().activeInHierarchy()) continue;
        const int frames = behaviour->framesPerWake();
        if (frames > 1 && behaviour->secondsUntilDue() <= 0.0) fewest = fewest == 0 ? frames : std::min(fewest, frames);
    }
    return std::max(fewest, 1);
}

double Scene::nextDue(bool withWaitingFrames) const {
    double due = kNothingDue;
    for (const Behaviour* behaviour : unstarted_)
        if (behaviour && behaviour->created_ && !behaviour->gameObject().isDestroyed() &&
            behaviour->gameObject().activeInHierarchy())
            return 0.0;
    for (const RunningSequence& running : sequences_)
        if (running.owner && !running.sequence.empty()) due = std::min(due, running.due - time_);
    for (const Behaviour* behaviour : behaviours_) {
        if (due <= 0.0) break;
        if (behaviour && behaviour->started_ && behaviour->gameObject().activeInHierarchy() &&
            (withWaitingFrames || behaviour->framesPerWake() <= 1))
            due = std::min(due, behaviour->secondsUntilDue());
    }
    return std::max(due, 0.0);
}

void Scene::runFrameSteps() {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (behaviour && behaviour->started_ && behaviour->gameObject().activeInHierarchy()) behaviour->onFrame();
    }
}

void Scene::tellAway(bool away) {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (behaviour && behaviour->started_ && behaviour->gameObject().activeInHierarchy()) behaviour->onAway(away);
    }
}

void Scene::tellEnd() {
    if (ended_) return;
    ended_ = true;
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (behaviour && behaviour->started_ && !behaviour->gameObject().isDestroyed()) behaviour->onSceneEnd();
    }
}

void Scene::runPointerSteps() {
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (behaviour && behaviour->started_ && behaviour->gameObject().activeInHierarchy())
            behaviour->onPointerStep();
    }
}

void Scene::reportOverlap(GameObject& to, GameObject& other, bool ended) {
    // By index and up to today's count: a hook may attach components (which
    // moves the slots), and those hear nothing until the next report.
    const std::size_t count = to.behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = to.behaviours_[i];
        if (ended)
            behaviour->onOverlapEnd(other);
        else
            behaviour->onOverlapStay(other);
    }
}

bool Scene::physicsStep() {
    // Active trigger areas of this step, each placed once.
    live_.clear();
    liveBounds_.clear();
    for (Trigger& trigger : triggers_) {
        GameObject* object = trigger.object;
        if (object->isDestroyed() || !object->activeInHierarchy()) continue;
        const Placement& placed = place(trigger.placement, trigger.area->shape, *object);
        const Rect& box = placed.box;
        live_.push_back(LiveTrigger{object, &placed.resolved});
        liveBounds_.push_back(AreaBounds{box.x, box.y, box.x + box.width, box.y + box.height, trigger.area->moves});
    }

    // Pairs whose bounds meet, in registration order, so reports come in
    // the same order whatever the positions.
    broadPhase_.findPairs(liveBounds_, candidates_);
    statistics_.candidatePairs = broadPhase_.candidatePairs();
    const LiveTrigger* const live = live_.data();
    now_.clear();
    for (const auto& [i, j] : candidates_) {
        if (live[i].object == live[j].object) continue;  // two areas of one object
        if (overlaps(*live[i].placed, *live[j].placed)) now_.push_back(Overlap{live[i].object, live[j].object});
    }

    // Stays first, then ends: an entry written by a leaving object's partner
    // is cleared by the end and comes back at the next step. A hook may hide
    // or destroy objects; such pairs are settled at the next step. Hooks
    // cannot start another step, so the scratch lists stay put meanwhile.
    for (const Overlap& pair : now_) {
        if (pair.a->isDestroyed() || pair.b->isDestroyed()) continue;
        reportOverlap(*pair.a, *pair.b, false);
        if (pair.a->isDestroyed() || pair.b->isDestroyed()) continue;
        reportOverlap(*pair.b, *pair.a, false);
    }
    previous_.clear();
    previous_.swap(overlaps_);
    // Pairs that last come in the same order step after step, so each old
    // pair is looked for just after the last one found before searching all.
    std::size_t next = 0;
    for (const Overlap& old : previous_) {
        if (next < now_.size() && now_[next] == old) {
            ++next;
            continue;
        }
        const auto found = std::find(now_.begin(), now_.end(), old);
        if (found != now_.end()) {
            next = static_cast<std::size_t>(found - now_.begin()) + 1;
            continue;
        }
        if (!old.a->isDestroyed()) reportOverlap(*old.a, *old.b, true);
        if (!old.b->isDestroyed()) reportOverlap(*old.b, *old.a, true);
    }
    const bool changed = previous_ != now_;
    overlaps_.swap(now_);
    return changed;
}

void Scene::startSequence(Behaviour& owner, Sequence sequence) {
    const std::optional<float> wait = sequence.runStep();
    if (!wait) return;
    sequences_.push_back(RunningSequence{ObjectRef(&owner.gameObject()), std::move(sequence), time_ + *wait});
}

bool Scene::resumeSequences() {
    bool stepped = false;
    const std::size_t count = sequences_.size();
    for (std::size_t i = 0; i < count && i < sequences_.size(); ++i) {
        RunningSequence& running = sequences_[i];
        if (!running.owner || running.sequence.empty()) {
            running.sequence = Sequence();
            continue;
        }
        if (time_ + kWaitSlack < running.due) continue;
        // The step may start further sequences (which can reallocate the list).
        Sequence sequence = std::move(running.sequence);
        // A function moved from need not be empty (a small one is copied):
        // a sequence that ends here must not run its last step again.
        running.sequence = Sequence();
        stepped = true;
        const std::optional<float> wait = sequence.runStep();
        RunningSequence& after = sequences_[i];
        if (wait) {
            after.sequence = std::move(sequence);
            after.due = time_ + *wait;
        }
    }
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                    [](const RunningSequence& s) { return s.sequence.empty() || !s.owner; }),
                     sequences_.end());
    return stepped;
}

}  // namespace engine
