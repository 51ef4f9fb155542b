/*
 * Checks when scene loads, creation steps, starts, spawns and destructions take effect within a
 * frame. Small behaviours attached to scene objects record what happens to them in logs, counters
 * or reports that belong to the test, so the record can still be read after the objects are gone.
 * A Harness builds or registers the scenes, and calls to frame() move time on between checks.
 * Order matters throughout: a behaviour is created, then started, then given frame steps, while
 * scene changes and the freeing of memory wait for the end of the frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/harness.h"
#include "engine_test_support.h"

namespace {

using engine::GameObject;
using engine::ObjectRef;
using engine::Scene;
using engine::headless::Harness;
using engine_test::LifeSign;
using engine_test::Probe;
using Log = std::vector<std::string>;

// Asks for a scene load in its frame step and writes a store key right after.
class Loader : public engine::Behaviour {
public:
    explicit Loader(int target) : target_(target) {}
    void onFrame() override {
        // Keeps it to one request per Loader, however many frames its scene lasts.
        if (requested_) return;
        requested_ = true;
        engine().loadScene(target_);
        // Comes after the load request on purpose: the Reader can see 42 only if the second scene
        // is built later than this line.
        engine().store().setInt("handover", 42);
    }

private:
    int target_;
    bool requested_ = false;
};

// Runs after the Loader in the same frame: the old scene must still be running.
class Bystander : public engine::Behaviour {
public:
    explicit Bystander(int* frames) : frames_(frames) {}
    void onFrame() override { ++*frames_; }

private:
    // Points into the test body, because the Bystander is gone with its scene by the time the
    // count is checked.
    int* frames_;
};

// Reads the store at creation.
class Reader : public engine::Behaviour {
public:
    explicit Reader(int* seen) : seen_(seen) {}
    void onCreate() override { *seen_ = engine().store().getInt("handover"); }

private:
    int* seen_;
};

TEST(engine_scene, LoadRequestTakesEffectAtTheEndOfTheFrame) {
    Harness h;
    int bystanderFrames = 0;
    // Starts at a value nothing here writes to the store, so a Reader that was never created
    // cannot pass unnoticed.
    int seenAtCreation = -1;
    h.engine.registerScene(1, "First", [&](Scene& s) {
        // Attached before the Bystander, so the request is made before the Bystander's turn in the
        // same frame.
        s.create("Loader").add<Loader>(2);
        s.create("Bystander").add<Bystander>(&bystanderFrames);
    });
    h.engine.registerScene(2, "Second", [&](Scene& s) { s.create("Reader").add<Reader>(&seenAtCreation); });
    h.load(1);

    // One frame holds the whole exchange: the Loader asks for scene 2, the Bystander counts to 1,
    // then the scenes change and the Reader is created.
    h.frame();
    // The rest of the requesting frame still ran in the old scene.
    EXPECT_EQ(bystanderFrames, 1);
    ASSERT_NE(h.engine.scene(), nullptr);
    EXPECT_EQ(h.scene().buildIndex(), 2);
    EXPECT_FALSE(h.engine.loadPending());
    // A value written after the request reaches the new scene's creation step.
    EXPECT_EQ(seenAtCreation, 42);
    EXPECT_EQ(h.scene().find("Bystander"), nullptr);
    EXPECT_NE(h.scene().find("Reader"), nullptr);
    EXPECT_TRUE(h.platform.errors.empty());
}

TEST(engine_scene, UnknownBuildIndexLogsOneErrorAndKeepsTheScene) {
    for (const bool now : {false, true}) {
        SCOPED_TRACE(now ? "loadSceneNow" : "loadScene");
        Harness h;
        h.build([](Scene& s) { s.create("Stays"); });
        // Kept to compare identity at the end: the refused load must leave this very scene in
        // place, not a rebuilt one.
        Scene* before = &h.scene();
        if (now)
            EXPECT_FALSE(h.engine.loadSceneNow(77));
        else
            h.engine.loadScene(77);
        EXPECT_FALSE(h.engine.loadPending());
        // Two frames, so that a request still held or an error repeated per frame would show as a
        // changed scene or a second message.
        h.frames(2);
        ASSERT_EQ(h.platform.errors.size(), 1u);
        EXPECT_NE(h.platform.errors[0].find("77"), std::string::npos);
        EXPECT_EQ(h.engine.scene(), before);
        EXPECT_NE(h.scene().find("Stays"), nullptr);
    }
}

TEST(engine_scene, CreationStepsOfAllObjectsRunBeforeAnyStart) {
    Harness h;
    Log log;
    h.build([&](Scene& s) {
        s.create("A").add<Probe>(&log, "A");
        s.create("B").add<Probe>(&log, "B");
        GameObject& hidden = s.create("Hidden");
        hidden.add<Probe>(&log, "H");
        hidden.setActive(false);
    });
    // Creation runs as the scene loads, for hidden objects too.
    EXPECT_EQ(log, (Log{"A:create", "B:create", "H:create"}));
    // Both starts come before either frame step, so a frame step may count on the other active
    // objects having started. The hidden object gets neither.
    h.frame();
    EXPECT_EQ(log, (Log{"A:create", "B:create", "H:create", "A:start", "B:start", "A:frame", "B:frame"}));

    // A hidden object starts only before its first frame as an active object.
    log.clear();
    // A and B started in the previous frame and must not start again, so the only new start is H,
    // still ahead of all frame steps.
    h.object("Hidden").setActive(true);
    h.frame();
    EXPECT_EQ(log, (Log{"H:start", "A:frame", "B:frame", "H:frame"}));
}

// Spawns one copy of its template in its first frame step.
class Spawner : public engine::Behaviour {
public:
    Spawner(ObjectRef source, Log* log) : source_(std::move(source)), log_(log) {}
    void onFrame() override {
        // The result doubles as the done flag: a spawn that gave null would be tried again in the
        // next frame.
        if (spawned) return;
        // The two marks bracket the call, so a creation step logged between them must have run
        // inside spawn.
        log_->push_back("spawn begins");
        spawned = scene().spawn(source_, {3.0f, 4.0f, 5.0f});
        log_->push_back("spawn returned");
    }
    GameObject* spawned = nullptr;

private:
    ObjectRef source_;
    Log* log_;
};

TEST(engine_scene, SpawnedCopyIsCreatedInsideSpawnAndStartedBeforeItsFirstFrame) {
    Harness h;
    Log log;
    Spawner* spawner = nullptr;
    h.build([&](Scene& s) {
        GameObject& templ = s.createTemplate("Ball");
        templ.add<Probe>(&log, "copy");
        templ.setLabel("CorrectPosition");
        // A child of the template, not a top-level object, so it has to be copied along with it.
        GameObject& child = s.create("Glyph", &templ);
        child.setLocalPosition({1.0f, 0.0f, 0.0f});
        spawner = &s.create("Spawner").add<Spawner>(templ.ref(), &log);
    });
    // The template itself takes no steps and is not found by name.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(h.scene().find("Ball"), nullptr);

    h.frame();
    EXPECT_EQ(log, (Log{"spawn begins", "copy:create", "spawn returned"}));
    ASSERT_NE(spawner->spawned, nullptr);
    GameObject& copy = *spawner->spawned;
    EXPECT_EQ(copy.position(), (engine::Vec3{3.0f, 4.0f, 5.0f}));
    EXPECT_EQ(copy.label(), "CorrectPosition");
    ASSERT_EQ(copy.children().size(), 1u);
    // The child keeps its local offset under the copy's new position: (3, 4, 5) plus (1, 0, 0)
    // gives (4, 4, 5).
    EXPECT_EQ(copy.children()[0]->position(), (engine::Vec3{4.0f, 4.0f, 5.0f}));
    EXPECT_EQ(h.scene().find("Ball"), &copy);

    // The copy had no start or frame step in the frame that spawned it. Both come in this second
    // frame, start first, and the Spawner adds nothing more.
    h.frame();
    EXPECT_EQ(log, (Log{"spawn begins", "copy:create", "spawn returned", "copy:start", "copy:frame"}));
}

TEST(engine_scene, SpawnFromAnEmptyTemplateLogsOneErrorAndSpawnsNothing) {
    struct Case {
        const char* name;
        bool destroyTemplate;
    };
    for (const Case& c : {Case{"empty reference", false}, Case{"destroyed template", true}}) {
        SCOPED_TRACE(c.name);
        Harness h;
        // Stays empty in the first case; in the second it is filled here and emptied by the
        // destruction of the template.
        ObjectRef source;
        h.build([&](Scene& s) {
            if (c.destroyTemplate) source = s.createTemplate("Gone").ref();
            s.create("Other");
        });
        if (c.destroyTemplate) h.scene().destroy(*source);
        // Counted after the template is destroyed, so only the spawn itself could change the
        // number.
        const std::size_t before = h.scene().objects().size();
        EXPECT_EQ(h.scene().spawn(source, {}), nullptr);
        EXPECT_EQ(h.platform.errors.size(), 1u);
        EXPECT_EQ(h.scene().objects().size(), before);
    }
}

// Destroys its target during its frame step and then keeps using itself.
// Results go to the test's own variables: the destroyer may be gone afterwards.
struct DestroyReport {
    bool refEmptyAtOnce = false;
    std::string nameAfterDestroy;
};
class Destroyer : public engine::Behaviour {
public:
    Destroyer(ObjectRef target, DestroyReport* report) : target_(std::move(target)), report_(report) {}
    void onFrame() override {
        // Empty once the target is destroyed, so the behaviour acts once and never dereferences an
        // empty reference.
        if (!target_) return;
        scene().destroy(*target_);
        // Read in the same step, before the end of the frame, so it shows that references empty
        // with the call and do not wait for the memory to go.
        report_->refEmptyAtOnce = !target_;
        report_->nameAfterDestroy = gameObject().name();  // may be the destroyed object itself
    }

private:
    ObjectRef target_;
    DestroyReport* report_;
};

TEST(engine_scene, DestroyEmptiesReferencesAtOnceAndFreesMemoryAtTheEndOfTheFrame) {
    Harness h;
    Log log;
    int deaths = 0;
    GameObject* doomed = nullptr;
    DestroyReport report;
    h.build([&](Scene& s) {
        doomed = &s.create("Doomed");
        // Frame steps run in the order behaviours were attached: the destroyer
        // acts before the child's turn.
        s.create("Destroyer").add<Destroyer>(doomed->ref(), &report);
        doomed->add<LifeSign>(&deaths);
        GameObject& child = s.create("Child", doomed);
        child.add<LifeSign>(&deaths);
        child.add<Probe>(&log, "child");
        s.create("Later").add<Probe>(&log, "later");
    });
    // All handles are taken before the frame. The raw pointer `doomed` must not be used after it,
    // because the object is freed then; the references and the weak pointer can still be asked.
    const ObjectRef parentRef = doomed->ref();
    const ObjectRef childRef = doomed->children()[0]->ref();
    const engine::ComponentRef<Probe> probeRef(doomed->children()[0]->get<Probe>());
    // A weak pointer watches the memory without keeping it alive; a shared one here would itself
    // prevent the release being tested.
    const std::weak_ptr<GameObject> memory = doomed->weak_from_this();
    ASSERT_TRUE(probeRef);
    // Drops the creation entries, leaving only what the frame adds.
    log.clear();

    h.frame();
    EXPECT_TRUE(report.refEmptyAtOnce);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(probeRef.object(), nullptr);
    EXPECT_EQ(h.scene().find("Doomed"), nullptr);
    EXPECT_EQ(h.scene().find("Child"), nullptr);
    // The child started this frame but, destroyed before its turn, ran no frame step.
    EXPECT_EQ(engine_test::entriesOf(log, "child"), (Log{"child:start"}));
    EXPECT_EQ(engine_test::entriesOf(log, "later"), (Log{"later:start", "later:frame"}));
    // One LifeSign sat on the parent and one on the child, so 2 means that destroying the parent
    // took the child with it.
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(memory.expired());
    // Four objects were made and two went, leaving the Destroyer and Later.
    EXPECT_EQ(h.scene().objects().size(), 2u);
}

TEST(engine_scene, MemoryOfAnObjectDestroyingItselfLastsUntilTheFrameEnds) {
    Harness h;
    int deaths = 0;
    DestroyReport report;
    std::weak_ptr<GameObject> memory;
    h.build([&](Scene& s) {
        GameObject& o = s.create("Self");
        o.add<LifeSign>(&deaths);
        // Given its own object as target, so destroy is called from a method of the object being
        // destroyed. Reading the name afterwards works only because the memory is held until the
        // frame ends.
        o.add<Destroyer>(o.ref(), &report);
        memory = o.weak_from_this();
    });
    h.frame();
    EXPECT_TRUE(report.refEmptyAtOnce);
    EXPECT_EQ(report.nameAfterDestroy, "Self");
    EXPECT_TRUE(memory.expired());
    EXPECT_EQ(deaths, 1);
}

TEST(engine_scene, DestroyOutsideAFrameFreesAtTheEndOfTheNextFrame) {
    Harness h;
    int deaths = 0;
    h.build([&](Scene& s) { s.create("Doomed").add<LifeSign>(&deaths); });
    GameObject& doomed = h.object("Doomed");
    const std::weak_ptr<GameObject> memory = doomed.weak_from_this();
    h.scene().destroy(doomed);
    // The C++ reference `doomed` is still usable here although engine references to it are already
    // empty; after the next frame it must not be touched.
    EXPECT_FALSE(doomed.ref());
    EXPECT_FALSE(memory.expired());
    EXPECT_EQ(deaths, 0);
    h.frame();
    EXPECT_TRUE(memory.expired());
    EXPECT_EQ(deaths, 1);
}

TEST(engine_scene, ObjectsAndSequencesEndWithTheirScene) {
    Harness h;
    int deaths = 0;
    int steps = 0;
    h.engine.registerScene(1, "First", [&](Scene& s) {
        GameObject& o = s.create("Keeper");
        o.add<LifeSign>(&deaths);
        // No log is given: this Probe serves only to carry the sequence.
        o.add<Probe>(nullptr, "keeper");
    });
    h.engine.registerScene(2, "Second", [](Scene& s) { s.create("Other"); });
    h.load(1);
    const ObjectRef keeper = h.object("Keeper").ref();
    h.object("Keeper").get<Probe>()->startSequence(engine::Sequence([&]() -> std::optional<float> {
        ++steps;
        return 0.0f;
    }));
    h.frame();
    // The count is 2 after this frame and rises by one in the next, so 3 is the last value the
    // first scene can leave.
    EXPECT_EQ(steps, 2);

    h.engine.loadScene(2);
    h.frame();  // the sequence still runs in this frame; the load comes last
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(keeper);
    // Three frames in the second scene: a sequence that outlived its owner would push the count
    // past 3.
    h.frames(3);
    EXPECT_EQ(steps, 3);
}

// Notes its scene's end and writes the store then, as a round left unfinished does.
class EndWatcher : public engine::Behaviour {
public:
    explicit EndWatcher(std::string name, Log* heard) : name_(std::move(name)), heard_(heard) {}
    void onSceneEnd() override {
        heard_->push_back(name_);
        // Adds one to the stored count instead of writing a plain 1, so being told twice would
        // leave 2 and fail the check.
        engine().store().setInt("ended " + name_, engine().store().getInt("ended " + name_) + 1);
    }

private:
    std::string name_;
    Log* heard_;
};

TEST(engine_scene, ASceneEndsOnceWhetherReplacedOrClosedAndOnlyStartedBehavioursHearIt) {
    Harness h;
    Log heard;
    h.engine.registerScene(1, "First", [&](Scene& s) {
        s.create("Running").add<EndWatcher>("running", &heard);
        GameObject& hidden = s.create("Hidden");
        hidden.add<EndWatcher>("never started", &heard);
        // Hidden before the first frame, so it is created but never started, and the scene's end
        // must pass it by.
        hidden.setActive(false);
    });
    h.engine.registerScene(2, "Second", [&](Scene& s) { s.create("Next").add<EndWatcher>("next", &heard); });
    h.load(1);
    // Lets the running watcher start; without this frame it would not hear the end either.
    h.frame();
    h.engine.loadScene(2);
    h.frame();
    EXPECT_EQ(heard, (Log{"running"}));
    EXPECT_EQ(h.store.getInt("ended running"), 1);  // the store still takes writes then

    // Closing: heard once, however often the front end says so.
    h.frame();
    h.engine.endScene();
    // The scene has already ended, so this second call must add nothing to the log.
    h.engine.endScene();
    EXPECT_EQ(heard, (Log{"running", "next"}));
}

// Whether an object is active in the hierarchy, worked out from scratch.
bool activeUpTheChain(const GameObject& object) {
    // Begins with the object itself and climbs until there is no parent; one hidden link on the
    // way is enough for false.
    for (const GameObject* at = &object; at; at = at->parent())
        if (!at->activeSelf()) return false;
    return true;
}

TEST(engine_scene, ActiveInHierarchyFollowsEveryShowHideAndNewParent) {
    Harness h;
    ObjectRef box;
    h.build([&box](Scene& s) {
        GameObject& root = s.create("Root");
        GameObject& mid = s.create("Mid", &root);
        s.create("Leaf", &mid);
        s.create("Side");
        GameObject& boxTemplate = s.createTemplate("Box");
        // Hidden inside the template, so the spawned copy must carry over the lid's own flag while
        // the box around it is active.
        s.create("Lid", &boxTemplate).setActive(false);
        box = boxTemplate.ref();
    });
    const auto o = [&h](const char* name) -> GameObject& { return h.object(name); };
    // The steps build on one another, so their order matters. For example, the middle is hidden
    // while the root is hidden too; showing the root afterwards must leave both the middle and the
    // leaf inactive.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"hide the root", [&] { o("Root").setActive(false); }},
        {"hide the middle under a hidden root", [&] { o("Mid").setActive(false); }},
        {"show the root", [&] { o("Root").setActive(true); }},
        {"hide the root again", [&] { o("Root").setActive(false); }},
        {"move the leaf under the side", [&] { o("Leaf").setParent(&o("Side")); }},
        {"hide the side", [&] { o("Side").setActive(false); }},
        {"move the leaf to the top", [&] { o("Leaf").setParent(nullptr); }},
        {"move the middle under the leaf", [&] { o("Mid").setParent(&o("Leaf")); }},
        {"show the middle", [&] { o("Mid").setActive(true); }},
        {"hide the leaf", [&] { o("Leaf").setActive(false); }},
        {"show the leaf and the root", [&] { o("Leaf").setActive(true); o("Root").setActive(true); }},
        {"spawn a box with a hidden lid", [&] { h.scene().spawn(box, {0.0f, 0.0f, 0.0f}); }},
    };
    // Every object is checked after every step, so a wrong state is reported with the step that
    // caused it and not at the end.
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        step();
        for (const auto& object : h.scene().objects())
            EXPECT_EQ(object->activeInHierarchy(), activeUpTheChain(*object)) << object->name();
    }
    // Templates are not found by name, so these lookups reach the spawned copy.
    EXPECT_FALSE(o("Lid").activeInHierarchy());
    EXPECT_TRUE(o("Box").activeInHierarchy());
}

TEST(engine_scene, CamerasComeByDepthAndEqualDepthsInTheOrderTheyCame) {
    Harness h;
    h.build([](Scene& s) {
        for (const auto& [name, depth] : std::vector<std::pair<const char*, float>>{
                 {"A", 2.0f}, {"B", -1.0f}, {"C", 2.0f}, {"Hidden", 0.0f}, {"E", -1.0f}, {"F", 0.5f}}) {
            GameObject& o = s.create(name);
            o.add<engine::Camera>().depth = depth;
            o.setActive(std::string(name) != "Hidden");
        }
    });
    std::vector<std::string> order;
    for (const engine::Camera* camera : h.scene().cameras()) order.push_back(camera->gameObject().name());
    // B and E share -1 and A and C share 2, each pair in creation order. Hidden, at 0, would stand
    // between E and F but inactive cameras are left out.
    EXPECT_EQ(order, (std::vector<std::string>{"B", "E", "F", "A", "C"}));
}

// The two types start from different values, 0 and 7, so mixing up their storage would show.
struct Counter {
    int value = 0;
};
struct Other {
    int value = 7;
};

TEST(engine_scene, ProcessWideValuesSurviveSceneLoadsAndAreFreshPerEngine) {
    {
        Harness h;
        h.engine.registerScene(0, "Menu", [](Scene& s) { s.create("M"); });
        h.engine.registerScene(1, "Game", [](Scene& s) { s.create("G"); });
        h.load(0);
        h.engine.global<Counter>().value = 5;
        h.engine.loadScene(1);
        h.frame();
        // A second change of scene, back to the menu, so the value has to last through a round
        // trip.
        h.load(0);
        EXPECT_EQ(h.engine.global<Counter>().value, 5);
        EXPECT_EQ(h.engine.global<Other>().value, 7);  // one value per type
    }
    // A new engine after the first is gone: a value kept outside the engine would still read 5
    // here.
    Harness fresh;
    EXPECT_EQ(fresh.engine.global<Counter>().value, 0);
}

}  // namespace
