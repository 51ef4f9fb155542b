/*
 * Drives the menu's behaviours in a headless engine: sound toggle, way home, links, pop-ups,
 * sharing and the pulsing brand element. Each test builds a scene in a harness, calls the button
 * handlers directly and reads the outcome from scene objects, the store or the lists the fake
 * platform keeps. The handlers for sound, pop-ups and links act within the call, while the scene
 * change and the pulse need frames to be run. The rigs hold plain pointers to objects the
 * harness's scene owns, so they are valid no longer than that scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "build_settings.h"
#include "engine/headless/harness.h"
#include "menu/buttons.h"
#include "menu/go_to.h"
#include "menu/kestrova_animation.h"
#include "menu/pop_ups.h"
#include "menu/share.h"
#include "services/stored_keys.h"

namespace quartet::test {
namespace {

// Build index the home test registers its menu scene under; GoToHome must end up at this index.
constexpr int kMenu = 0;

// Construction and build() are separate so that a test can fill the store and set the volume
// before the scene starts. The pointers are null until build() runs, and on and off stay null
// after build(false).
struct SoundRig {
    engine::headless::Harness h;
    Buttons* buttons = nullptr;
    engine::GameObject* on = nullptr;
    engine::GameObject* off = nullptr;

    // `images`: whether the scene carries the two toggle images.
    void build(bool images = true) {
        h.build([&](engine::Scene& s) {
            auto& b = s.create("Buttons").add<Buttons>();
            if (images) {
                on = &s.create("SoundOn");
                off = &s.create("SoundOff");
                b.SoundOn = on;
                b.SoundOff = off;
            }
            buttons = &b;
        });
        h.frame();  // the setting is applied before the first frame
    }
    // Reads the harness's audio object, the receiving end, rather than the engine's own figure;
    // the first test checks that the two agree.
    float volume() const { return h.audio.globalVolume; }
};

TEST(MenuSound, TheStoredSettingIsAppliedBeforeTheFirstFrame) {
    // When stored is false the key is absent and value is not written, so the first two cases tell
    // a missing setting from an empty one that is really stored.
    struct Case {
        bool stored;
        const char* value;
        bool on;
    };
    // Only exactly "Off" mutes.
    const Case cases[] = {{false, "", true}, {true, "", true},    {true, "On", true},
                          {true, "Off", false}, {true, "off", true}, {true, "OFF", true}, {true, "Off ", true}};
    for (const Case& c : cases) {
        SoundRig rig;
        if (c.stored) rig.h.store.setString(keys::kSounds, c.value);
        rig.h.audio.globalVolume = 0.5f;  // neither value: the start must set it
        rig.build();
        EXPECT_EQ(rig.volume(), c.on ? 1.0f : 0.0f) << '"' << c.value << '"';
        EXPECT_EQ(rig.h.engine.audio().globalVolume(), c.on ? 1.0f : 0.0f) << '"' << c.value << '"';
        EXPECT_EQ(rig.on->activeSelf(), c.on) << '"' << c.value << '"';
        EXPECT_EQ(rig.off->activeSelf(), !c.on) << '"' << c.value << '"';
    }
}

TEST(MenuSound, TheToggleMutesThenUnmutesAndRemembers) {
    SoundRig rig;
    rig.build();
    // With nothing stored the sound is on, so the first call mutes. No frame runs between a call
    // and its checks: volume, images and stored value must all change inside Sounds().
    rig.buttons->Sounds();
    EXPECT_EQ(rig.volume(), 0.0f);
    EXPECT_FALSE(rig.on->activeSelf());
    EXPECT_TRUE(rig.off->activeSelf());
    EXPECT_EQ(rig.h.store.getString(keys::kSounds), "Off");
    rig.buttons->Sounds();
    EXPECT_EQ(rig.volume(), 1.0f);
    EXPECT_TRUE(rig.on->activeSelf());
    EXPECT_FALSE(rig.off->activeSelf());
    EXPECT_EQ(rig.h.store.getString(keys::kSounds), "On");

    // Another case of "off" counts as on, so the toggle mutes.
    SoundRig upper;
    upper.h.store.setString(keys::kSounds, "OFF");
    upper.build();
    upper.buttons->Sounds();
    EXPECT_EQ(upper.h.store.getString(keys::kSounds), "Off");
    EXPECT_EQ(upper.volume(), 0.0f);
}

TEST(MenuSound, WithoutImagesTheVolumeStillFollowsAndBadKindsMeanOn) {
    SoundRig rig;
    rig.h.store.setString(keys::kSounds, "Off");
    // SoundOn and SoundOff stay unset in this scene, and neither the start nor the toggle may
    // depend on them to set the volume.
    rig.build(false);
    EXPECT_EQ(rig.volume(), 0.0f);
    rig.buttons->Sounds();
    EXPECT_EQ(rig.volume(), 1.0f);

    SoundRig wrongKind;
    // An integer under a key that is read as a string counts as no setting. The volume starts at 0
    // here, so reaching 1 shows that the start really set it.
    wrongKind.h.store.setInt(keys::kSounds, 0);
    wrongKind.h.audio.globalVolume = 0.0f;
    wrongKind.build();
    EXPECT_EQ(wrongKind.volume(), 1.0f);
}

TEST(MenuHome, TheMenuLoadsHalfASecondAfterTheTap) {
    engine::headless::Harness h;
    h.engine.registerScene(kMenu, "menu", [](engine::Scene& s) { s.create("MenuMarker"); });
    Buttons* buttons = nullptr;
    h.build([&](engine::Scene& s) { buttons = &s.create("Buttons").add<Buttons>(); });
    // Kept so that the check at 0.4 seconds can tell that the old scene is still running.
    const int game = h.scene().buildIndex();
    h.frame(0.1f);
    buttons->GoToHome();
    // The tap starts a wait and requests no load yet. Four steps of 0.1 leave the game scene in
    // place; the fifth reaches 0.5 seconds, and the menu is current by the end of that same frame.
    EXPECT_FALSE(h.engine.loadPending());
    h.runFor(0.4f, 0.1f);
    EXPECT_EQ(h.scene().buildIndex(), game);
    h.frame(0.1f);
    EXPECT_EQ(h.scene().buildIndex(), kMenu);
}

TEST(MenuLinks, RateMakerPrivacyAndExitGoToThePlatform) {
    engine::headless::Harness h;
    Buttons* buttons = nullptr;
    GoTo* links = nullptr;
    h.build([&](engine::Scene& s) {
        buttons = &s.create("Buttons").add<Buttons>();
        links = &s.create("Links").add<GoTo>();
    });
    buttons->RateTheGame();
    links->Kestrova();
    links->Privacy();
    const std::vector<std::string> expected = {build::kRateUrl, build::kMakerUrl, build::kPrivacyUrl};
    // The whole list is compared, so an extra opening or a different order fails as well as a
    // wrong address.
    EXPECT_EQ(h.platform.urls, expected);
    // A search with rfind from position 0 can match nowhere but at the start, which makes this a
    // prefix test.
    for (const std::string& url : expected) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_EQ(h.platform.quits, 0);
    buttons->ExitButton();
    EXPECT_EQ(h.platform.quits, 1);
}

// A menu with its main elements shown and both pop-ups closed. The names given to create are the
// ones shown() looks up, so the two must be changed together.
struct PopUpRig {
    engine::headless::Harness h;
    PopUps* popUps = nullptr;

    PopUpRig() {
        h.build([&](engine::Scene& s) {
            auto& p = s.create("PopUps").add<PopUps>();
            p.LogoText = &s.create("Logo");
            p.Games = &s.create("Games");
            p.mainButtons = &s.create("MainButtons");
            p.SettingsPopUp = &s.create("Settings");
            p.InfoPopUp = &s.create("Info");
            // Created objects start active. The panels are hidden by hand to agree with
            // isSettings, which starts out false; otherwise the first tap would show a panel
            // already on screen.
            p.SettingsPopUp->setActive(false);
            p.InfoPopUp->setActive(false);
            popUps = &p;
        });
    }
    bool shown(const char* name) const { return h.object(name).activeSelf(); }
};

TEST(MenuPopUps, SettingsFollowsItsFlagNotThePanel) {
    PopUpRig rig;
    // The handler flips isSettings and then shows or hides the panel to match, without asking
    // whether the panel is visible.
    rig.popUps->ActivateSettingsPopUp();
    EXPECT_TRUE(rig.shown("Settings"));
    rig.popUps->ActivateSettingsPopUp();
    EXPECT_FALSE(rig.shown("Settings"));
    EXPECT_FALSE(rig.popUps->isSettings);

    // The panel shown by other means: the flag still says closed, so the
    // next call shows it again (it already is) and sets the flag.
    rig.h.object("Settings").setActive(true);
    rig.popUps->ActivateSettingsPopUp();
    EXPECT_TRUE(rig.shown("Settings"));
    EXPECT_TRUE(rig.popUps->isSettings);
}

// Closing the settings pop-up with its close control clears the flag, so
// one tap on Settings always opens it again; closing another object leaves
// the flag alone.
TEST(MenuPopUps, ClosingSettingsLetsOneTapOpenItAgain) {
    PopUpRig rig;
    rig.popUps->ActivateSettingsPopUp();
    rig.popUps->ExitPopUp(rig.h.object("Settings"));
    EXPECT_FALSE(rig.shown("Settings"));
    EXPECT_FALSE(rig.popUps->isSettings);
    rig.popUps->ActivateSettingsPopUp();
    EXPECT_TRUE(rig.shown("Settings"));

    rig.popUps->ExitPopUp(rig.h.object("Info"));
    EXPECT_TRUE(rig.popUps->isSettings);
    EXPECT_TRUE(rig.shown("Settings"));
    // The flag is still set, so this tap closes the panel. Had closing Info cleared it, the tap
    // would leave the panel shown.
    rig.popUps->ActivateSettingsPopUp();
    EXPECT_FALSE(rig.shown("Settings"));
}

TEST(MenuPopUps, InfoHidesTheMainElementsAndTogglesSettings) {
    PopUpRig rig;
    // With settings closed, opening the info opens settings too.
    rig.popUps->ActivateInfoPopUp(true);
    for (const char* name : {"Logo", "Games", "MainButtons"}) EXPECT_FALSE(rig.shown(name)) << name;
    EXPECT_TRUE(rig.shown("Info"));
    EXPECT_TRUE(rig.shown("Settings"));
    rig.popUps->ActivateInfoPopUp(false);
    for (const char* name : {"Logo", "Games", "MainButtons"}) EXPECT_TRUE(rig.shown(name)) << name;
    EXPECT_FALSE(rig.shown("Info"));
    EXPECT_TRUE(rig.shown("Settings"));  // closing the info leaves settings alone
    // With settings open, opening the info closes them.
    rig.popUps->ActivateInfoPopUp(true);
    EXPECT_FALSE(rig.shown("Settings"));
    // The flag has to go down with the panel. If it stayed set, the next tap on Settings would
    // clear it and hide a panel that is already hidden.
    EXPECT_FALSE(rig.popUps->isSettings);
}

// The handle on the share class is the behaviour's own: only CallShare uses it.
template <class T>
concept ShareHandleIsReachable = requires(engine::Engine& e) { T::shared(e).sharePluginClass; };
// Access is checked as part of the requires expression, so an inaccessible member makes the
// concept false instead of stopping the build. A misspelt or renamed member would make it false as
// well, so the names in the concept must follow the class.
static_assert(!ShareHandleIsReachable<Share>);

TEST(MenuShare, TitleEmptySubjectAndContentGoToTheConfiguredClass) {
    engine::headless::Harness h;
    // Registered before the scene is built, so the class can be found whenever Share looks for it.
    h.platform.recordShareClass(build::kShareClass);
    Share* share = nullptr;
    h.build([&](engine::Scene& s) {
        share = &s.create("Share").add<Share>();
        share->title = "Quartet";
        share->content = "Four groups, sixteen balls.";
    });
    // Lets Share start, which the direct CallShare further down relies on as well.
    h.frame();
    share->ShareButton();
    // Title and content are read at each tap, not kept from the start, so this change shows in the
    // second entry. An empty title is passed on as it is.
    share->title = "";
    share->content = "subject?";
    share->ShareButton();
    // Each entry holds title, subject and content in that order; ShareButton leaves the subject
    // empty.
    const std::vector<std::vector<std::string>> expected = {{"Quartet", "", "Four groups, sixteen balls."},
                                                            {"", "", "subject?"}};
    EXPECT_EQ(h.platform.shared, expected);
    EXPECT_TRUE(h.platform.errors.empty());
    // Process-wide: no instance needed once a Share has started.
    Share::CallShare(h.engine, "a", "b", "c");
    EXPECT_EQ(h.platform.shared.back(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(MenuShare, AnUnknownClassLogsOnceAndSharesNothing) {
    engine::headless::Harness h;
    h.platform.recordShareClass("org.example.SomethingElse");
    Share* share = nullptr;
    h.build([&](engine::Scene& s) { share = &s.create("Share").add<Share>(); });
    h.frames(3);
    share->ShareButton();
    EXPECT_TRUE(h.platform.shared.empty());
    // Three frames and a tap yield one message between them, so the failure is not logged again
    // for each frame or tap. The message must name the class that was looked for.
    ASSERT_EQ(h.platform.errors.size(), 1u);
    EXPECT_NE(h.platform.errors[0].find(build::kShareClass), std::string::npos);
}

// Puts the pulse on the very object it scales and sets both speeds before the first frame. The
// starting scale decides whether that frame turns the pulse from shrinking to growing.
struct PulseRig {
    engine::headless::Harness h;
    KestrovaAnimation* pulse = nullptr;
    engine::GameObject* element = nullptr;

    PulseRig(float grow, float shrink, engine::Vec3 scale) {
        h.build([&](engine::Scene& s) {
            element = &s.create("Brand");
            element->setLocalScale(scale);
            pulse = &element->add<KestrovaAnimation>();
            pulse->sizeSpeed1 = grow;
            pulse->sizeSpeed2 = shrink;
        });
    }
};

TEST(MenuPulse, SwingsBetweenOneAndOnePointOneFiveOvershootingByLessThanAStep) {
    constexpr float kStep = 0.01f;
    PulseRig rig(kStep, kStep, {1.0f, 1.0f, 1.0f});
    rig.h.frame();
    EXPECT_TRUE(rig.pulse->growing());  // the first frame shrinks below 1
    // Both start outside the range the pulse can reach, so the first pass of the loop replaces
    // them.
    float low = 2.0f, high = 0.0f;
    int turns = 0;
    // Matches the state asserted above, so the first pass does not count a turn that never
    // happened.
    bool wasGrowing = true;
    for (int i = 0; i < 200; ++i) {
        rig.h.frame();
        const float x = rig.element->localScale().x;
        low = std::min(low, x);
        high = std::max(high, x);
        if (rig.pulse->growing() != wasGrowing) ++turns;
        wasGrowing = rig.pulse->growing();
    }
    // A swing of 0.15 in steps of 0.01 takes about 16 frames, so 200 frames give about a dozen
    // turns; four is a loose lower limit.
    EXPECT_GE(turns, 4);
    // The direction changes on the frame that reaches or passes a bound. The last value before it
    // was still above 1 or below 1.15, so one more step stays above 0.99 or under 1.16.
    EXPECT_GT(low, 1.0f - kStep);
    EXPECT_LE(low, 1.0f);
    EXPECT_GE(high, 1.15f);
    EXPECT_LT(high, 1.15f + kStep);
}

TEST(MenuPulse, BoundsAreTestedInSingleThenDoublePrecision) {
    const float nearest = 1.15f;  // 1.14999998 as a float, below the double 1.15
    // nextafter gives the neighbouring float, so these values lie a single representable step past
    // their bounds. A comparison with a tolerance would fail these cases.
    const float above = std::nextafter(nearest, 2.0f);
    const float justAboveOne = std::nextafter(1.0f, 2.0f);
    struct Case {
        engine::Vec3 scale;
        bool startGrowing;
        bool growingAfter;
    };
    // Shrinking ends once all three axes are at 1 or below, and growing ends once all three have
    // reached 1.15. One axis that lags behind is enough to hold back the turn.
    const Case cases[] = {
        {{1.0f, 1.0f, 1.0f}, false, true},                        // at 1 in single precision
        {{justAboveOne, 1.0f, 1.0f}, false, false},               // one axis above 1
        {{nearest, nearest, nearest}, true, true},                // the float nearest 1.15 falls short
        {{above, above, above}, true, false},                     // the next float reaches it
        {{above, above, nearest}, true, true},                    // all three axes must pass
        {{1.3f, 1.2f, above}, true, false},
    };
    for (const Case& c : cases) {
        // Speeds of zero leave the scale where the case puts it.
        PulseRig rig(0.0f, 0.0f, c.startGrowing ? engine::Vec3{1.0f, 1.0f, 1.0f} : c.scale);
        // The pulse starts out shrinking. Cases that need it growing spend one frame at scale 1 to
        // turn it round, and only then is the scale under test put in place.
        if (c.startGrowing) {
            rig.h.frame();
            ASSERT_TRUE(rig.pulse->growing());
            rig.element->setLocalScale(c.scale);
        }
        rig.h.frame();
        EXPECT_EQ(rig.pulse->growing(), c.growingAfter) << c.scale.x << ' ' << c.scale.y << ' ' << c.scale.z;
    }
}

}  // namespace
}  // namespace quartet::test
