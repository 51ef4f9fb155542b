/*
 * Pins down what callers may rely on from the key-value store, the random generator, audio sources
 * and the camera. Store and generator are tested mostly on their own; audio and camera run inside
 * a scene built by a Harness. The harness's audio device records the plays, stops and volume it is
 * given, and the tests read those records back. No state is shared between tests, so they can run
 * in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/headless/harness.h"
#include "engine/key_value_store.h"
#include "engine/random.h"

namespace {

using engine::GameObject;
using engine::MemoryStore;
using engine::Random;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;
using engine::headless::Harness;

TEST(engine_store, AbsentKeysReadAsDefaults) {
    MemoryStore store;
    EXPECT_EQ(store.getInt("missing"), 0);
    EXPECT_EQ(store.getFloat("missing"), 0.0f);
    EXPECT_EQ(store.getString("missing"), "");
    EXPECT_FALSE(store.contains("missing"));
}

TEST(engine_store, KeyReadAsAnotherKindReadsThatKindsDefault) {
    enum Kind { Int, Float, String };
    struct Case {
        const char* name;
        Kind written;
    };
    for (const Case& c : {Case{"int", Int}, Case{"float", Float}, Case{"string", String}}) {
        SCOPED_TRACE(c.name);
        MemoryStore store;
        if (c.written == Int) store.setInt("k", 42);
        if (c.written == Float) store.setFloat("k", 2.5f);
        if (c.written == String) store.setString("k", "text");
        // One key is read through all three getters, and only the kind that was written gives the
        // value. After setInt 42, getFloat gives 0.0 and not 42.0: nothing is converted.
        EXPECT_EQ(store.getInt("k"), c.written == Int ? 42 : 0);
        EXPECT_EQ(store.getFloat("k"), c.written == Float ? 2.5f : 0.0f);
        EXPECT_EQ(store.getString("k"), c.written == String ? "text" : "");
    }
}

TEST(engine_store, LastWriteDecidesTheKind) {
    MemoryStore store;
    store.setInt("k", 7);
    store.setString("k", "now text");
    // The text replaced the number; a key does not hold one value per kind side by side.
    EXPECT_EQ(store.getInt("k"), 0);
    EXPECT_EQ(store.getString("k"), "now text");
    store.setInt("k", -3);
    EXPECT_EQ(store.getInt("k"), -3);
    EXPECT_EQ(store.getString("k"), "");
}

TEST(engine_random, RangeStaysWithinItsBounds) {
    struct Case {
        int min;
        int maxExclusive;
    };
    // Includes ranges with a single possible value, negative bounds, and the widest one: INT_MIN
    // to INT_MAX spans 4294967295 values, more than an int can count.
    const Case cases[] = {{0, 1}, {1, 6}, {-5, 5}, {0, 16}, {INT_MIN, INT_MAX}, {INT_MAX - 1, INT_MAX}, {-3, -1}};
    Random random(99);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.maxExclusive << ")");
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = random.range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            seen.insert(v);
        }
        // Small ranges are covered completely, ends included.
        const std::int64_t span = static_cast<std::int64_t>(c.maxExclusive) - c.min;
        // The span is taken in 64 bits because the widest case would overflow an int. With 2000
        // draws over at most 16 values, a missing value points to an end that cannot be reached
        // rather than to bad luck.
        if (span <= 16) {
            EXPECT_EQ(static_cast<std::int64_t>(seen.size()), span);
        }
    }
}

TEST(engine_random, EmptyRangeGivesItsMinimum) {
    Random random(3);
    EXPECT_EQ(random.range(4, 4), 4);
    // Bounds the wrong way round count as an empty range, so the first argument comes back here
    // too.
    EXPECT_EQ(random.range(4, 2), 4);
}

TEST(engine_random, ASeedReplaysItsDraws) {
    // Takes the generator by reference, so the draws move it on and a second call continues where
    // the first stopped.
    auto draws = [](Random& r) {
        std::vector<int> out;
        for (int i = 0; i < 64; ++i) out.push_back(r.range(0, 1000));
        return out;
    };
    // Two equal seeds, and one that differs by just 1 and must still give other draws.
    Random a(12345), b(12345), c(12346);
    const std::vector<int> first = draws(a);
    EXPECT_EQ(first, draws(b));
    EXPECT_NE(first, draws(c));
    // By now `a` is 64 draws in; reseeding has to take it back to the very beginning.
    a.reseed(12345);
    EXPECT_EQ(draws(a), first);
    EXPECT_EQ(a.seed(), 12345u);

    // Engines built with one seed draw alike.
    Harness h1(7), h2(7);
    EXPECT_EQ(draws(h1.engine.random()), draws(h2.engine.random()));
}

TEST(engine_random, DrawsAreRoughlyUniform) {
    // Chi-square over 10 buckets: 9 degrees of freedom, 27.88 is the 0.1 % tail.
    // The seed is fixed, so this cannot flake; it catches a skewed reduction.
    constexpr int kBuckets = 10, kDraws = 100000;
    for (const std::uint64_t seed : {1ull, 2ull, 0xDEADBEEFull}) {
        SCOPED_TRACE(seed);
        Random random(seed);
        int counts[kBuckets] = {};
        // The range gives 0 to 9, so each draw is directly a valid bucket index.
        for (int i = 0; i < kDraws; ++i) ++counts[random.range(0, kBuckets)];
        double chi = 0.0;
        const double expected = static_cast<double>(kDraws) / kBuckets;
        // With 10000 draws expected per bucket, one that is off by 100 adds 100 * 100 / 10000 = 1
        // to the sum.
        for (int count : counts) chi += (count - expected) * (count - expected) / expected;
        EXPECT_LT(chi, 27.88);
    }
}

std::shared_ptr<const engine::AudioClip> clip(const std::string& name) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    // Silent samples: the audio tests tell clips apart by name, so the sound itself does not
    // matter.
    c->samples.assign(441, 0.0f);
    return c;
}

TEST(engine_audio, ASourcePlaysOneClipAtATimeOnItsOwnChannel) {
    Harness h;
    h.build([](Scene& s) {
        s.create("Music").add<engine::AudioSource>();
        s.create("Effects").add<engine::AudioSource>().volume = 0.5f;
    });
    auto& music = *h.object("Music").get<engine::AudioSource>();
    auto& effects = *h.object("Effects").get<engine::AudioSource>();
    music.Play();  // no clip: nothing to play
    EXPECT_TRUE(h.audio.plays.empty());

    music.clip = clip("theme");
    music.Play();
    effects.clip = clip("click");
    effects.Play();
    music.clip = clip("win");
    music.Play();
    // The Play without a clip left no record, so the entries are theme, click and win: 0 and 2
    // come from the music source, 1 from the effects.
    ASSERT_EQ(h.audio.plays.size(), 3u);
    // Playing again on one source id is what replaces its clip on the device.
    EXPECT_EQ(h.audio.plays[0].source, h.audio.plays[2].source);
    EXPECT_NE(h.audio.plays[0].source, h.audio.plays[1].source);
    EXPECT_EQ(h.audio.plays[2].clip, "win");
    EXPECT_EQ(h.audio.plays[1].volume, 0.5f);

    music.Stop();
    EXPECT_EQ(h.audio.stops, std::vector<int>{music.id()});
}

TEST(engine_audio, SpawnedCopyGetsASourceOfItsOwn) {
    Harness h;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    h.build([&](Scene& s) {
        GameObject& t = s.createTemplate("Ball");
        t.add<engine::AudioSource>().clip = clip("drop");
        a = s.spawn(t.ref(), {});
        b = s.spawn(t.ref(), {});
    });
    // Stops here if a spawn failed, since both pointers are dereferenced next.
    ASSERT_TRUE(a && b);
    a->get<engine::AudioSource>()->Play();
    b->get<engine::AudioSource>()->Play();
    ASSERT_EQ(h.audio.plays.size(), 2u);
    // If copies shared the template's source id, the second ball's sound would cut off the first
    // one's.
    EXPECT_NE(h.audio.plays[0].source, h.audio.plays[1].source);
}

TEST(engine_audio, GlobalVolumeReachesTheDevice) {
    Harness h;
    h.build([](Scene& s) { s.create("Music").add<engine::AudioSource>().clip = clip("theme"); });
    h.engine.audio().setGlobalVolume(0.0f);
    EXPECT_EQ(h.audio.globalVolume, 0.0f);
    EXPECT_EQ(h.engine.audio().globalVolume(), 0.0f);
    h.object("Music").get<engine::AudioSource>()->Play();
    h.engine.audio().setGlobalVolume(1.0f);
    EXPECT_EQ(h.audio.globalVolume, 1.0f);
    ASSERT_EQ(h.audio.plays.size(), 1u);
    // The record holds the volume at the moment of the play, 0, although the device has since been
    // set to 1.
    EXPECT_EQ(h.audio.plays[0].globalVolume, 0.0f);
}

TEST(engine_camera, WorldAndScreenMapBothWays) {
    struct Case {
        const char* name;
        Vec3 eye;
        engine::Rect viewport;
        float halfHeight;
        engine::ScreenSize screen;
    };
    const Case cases[] = {
        {"full screen at the origin", {0, 0, -10}, {0, 0, 1, 1}, 960.0f, {1080, 1920}},
        {"moved camera", {12.5f, -3.0f, -10}, {0, 0, 1, 1}, 5.0f, {1080, 1920}},
        {"letterboxed viewport", {1, 2, -10}, {0.0f, 0.125f, 1.0f, 0.75f}, 8.0f, {720, 1600}},
        {"pillarboxed viewport", {-4, 0, -10}, {0.2f, 0.0f, 0.6f, 1.0f}, 10.0f, {1920, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        // Set while the scene is built and owned by that scene, so it is valid only as long as
        // this harness.
        engine::Camera* camera = nullptr;
        h.build([&](Scene& s) {
            GameObject& o = s.create("Camera");
            o.setPosition(c.eye);
            camera = &o.add<engine::Camera>();
            camera->viewport = c.viewport;
            camera->orthoHalfHeight = c.halfHeight;
        });
        // The camera's position sits at the centre of its viewport, and its
        // view is 2 * halfHeight units tall.
        const Vec2 centre = camera->worldToScreen(c.eye, c.screen);
        // For the pillarboxed case the centre is at x = (0.2 + 0.3) * 1920 = 960, the middle of
        // the screen, because its side bars are equally wide.
        EXPECT_FLOAT_EQ(centre.x, (c.viewport.x + c.viewport.width * 0.5f) * c.screen.width);
        EXPECT_FLOAT_EQ(centre.y, (c.viewport.y + c.viewport.height * 0.5f) * c.screen.height);
        const Vec2 top = camera->worldToScreen({c.eye.x, c.eye.y + c.halfHeight, 0}, c.screen);
        // Screen y grows upwards, as world y does. In the letterboxed case the upper edge of the
        // view lands at (0.125 + 0.75) * 1600 = 1400.
        EXPECT_NEAR(top.y, (c.viewport.y + c.viewport.height) * c.screen.height, 1e-3);
        // Some points lie far outside the view, such as x = -100 with a half height of 5, so the
        // mapping must not clamp to the screen. Only x and y come back; depth plays no part in the
        // round trip.
        for (const Vec3 p : {Vec3{0, 0, 0}, Vec3{3.25f, -7.5f, 2}, Vec3{-100, 40, 0}}) {
            const Vec2 pixel = camera->worldToScreen(p, c.screen);
            const Vec2 back = camera->screenToWorld(pixel, c.screen);
            EXPECT_NEAR(back.x, p.x, 1e-3);
            EXPECT_NEAR(back.y, p.y, 1e-3);
        }
    }
}

}  // namespace
