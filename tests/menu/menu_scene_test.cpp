/*
 * Plays the real menu scene headless and checks what each control does to the screen, the store
 * and the recorded platform, audio and ad calls. Most tests open the menu, tap objects by name and
 * compare what is shown. Many effects are checked straight after the tap, while those that depend
 * on paging, connection or ads get a frame first. Loading a scene again on the same rig keeps the
 * store, which is how the tests show that a setting lasts. State meant to be there from the start
 * is set before open().
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "build_settings.h"
#include "engine/headless/harness.h"
#include "engine/ease_in.h"
#include "menu/motion_switch.h"
#include "menu/sound_switch.h"
#include "menu/share.h"
#include "menu_rig.h"
#include "menu/the_play_buttons.h"
#include "platform/ads.h"
#include "platform/viewport_fit.h"
#include "scenes/all_scenes.h"
#include "services/stored_keys.h"
#include "game/object_names.h"

namespace quartet::test {
namespace {

constexpr int kMenu = 0;
// In page order, and the order carries meaning: a mode's index plus one is the build index of its
// scene, so Math, at 3, is scene 4.
const char* const kModes[] = {"Normal", "Colors", "Colors2", "Math"};

struct Menu : MenuRig {
    using MenuRig::MenuRig;
    // Joins the names of the visible pages, so a match with one name also proves the others
    // hidden. It is empty while the carousel itself is hidden.
    std::string shownPage() const {
        std::string page;
        for (const char* mode : kModes)
            if (shown(std::string("Page ") + mode)) page += mode;
        return page;
    }
};

TEST(MenuScene, OpensOnTheFirstModeWithEverythingWired) {
    Menu m;
    m.open();
    EXPECT_EQ(m.h.scene().buildIndex(), kMenu);
    EXPECT_EQ(m.shownPage(), "Normal");
    EXPECT_FALSE(m.shown(quartet::names::kArrowLeft));
    EXPECT_TRUE(m.shown(quartet::names::kArrowRight));
    EXPECT_FALSE(m.shown("Settings PopUp"));
    EXPECT_FALSE(m.shown("Info PopUp"));
    EXPECT_FALSE(m.shown("No Connection Text"));
    // Each page's panel loads its own mode's scene.
    for (int i = 0; i < 4; ++i) {
        auto* panel = m.h.object(std::string("Play Panel ") + kModes[i]).get<ThePlayButtons>();
        // A panel wired to a neighbour's scene would look right on the page and start the wrong
        // game.
        EXPECT_EQ(panel->scene, i + 1) << kModes[i];
        EXPECT_TRUE(panel->PlayPro);
        EXPECT_TRUE(panel->Settings);
        EXPECT_TRUE(panel->SelectGameButtons[0] && panel->SelectGameButtons[1]);
    }
    const ADS& ads = *m.h.object("ADS").get<ADS>();
    // The three arrays run parallel, one slot per mode page, and an empty slot would leave that
    // page's thirty-second entry without one of its objects.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(ads.pro[i]) << i;
        EXPECT_TRUE(ads.proPlay[i]) << i;
        EXPECT_TRUE(ads.proWithoutConection[i]) << i;
    }
    EXPECT_EQ(m.h.ads.initializations.size(), 1u);
    // Fitted at 9:16: a portrait screen of that shape keeps the whole picture
    // (a wide screen's bars are measured below).
    EXPECT_EQ(m.h.scene().mainCamera()->viewport, (engine::Rect{0.0f, 0.0f, 1.0f, 1.0f}));
    // The second camera belongs to the bars, so it is absent when the picture fills the screen.
    EXPECT_EQ(m.h.scene().find("BackgroundCam"), nullptr);
    EXPECT_TRUE(m.h.platform.errors.empty());
}

TEST(MenuScene, WideScreensGetBarsAroundThePortraitPicture) {
    Menu m;
    // Set before the scene loads, so the menu is fitted to this shape from its first frame.
    m.h.engine.setScreen({1920, 1080});
    m.open();
    const engine::Rect v = m.h.scene().mainCamera()->viewport;
    // A 9:16 picture 1080 high is 607.5 wide, and 607.5 / 1920 is 0.3164 of the screen.
    EXPECT_NEAR(v.width, 0.3164f, 1e-3f);
    EXPECT_NE(m.h.scene().find("BackgroundCam"), nullptr);
    // Taps still find the buttons inside the fitted picture.
    m.h.tap(m.h.object(quartet::names::kArrowRight));
    m.h.frame();
    EXPECT_EQ(m.shownPage(), "Colors");
}

TEST(MenuScene, TheArrowsPageThroughTheModesInOrder) {
    Menu m;
    m.open();
    const std::vector<std::string> order = {"Normal", "Colors", "Colors2", "Math"};
    // Starts at 1 because the first page is already open; three taps reach Math.
    for (std::size_t i = 1; i < order.size(); ++i) {
        m.h.tap(m.h.object(quartet::names::kArrowRight));
        m.h.frame();
        EXPECT_EQ(m.shownPage(), order[i]);
    }
    // The pages do not wrap round: at the last one the right arrow is gone and only the way back
    // remains.
    EXPECT_FALSE(m.shown(quartet::names::kArrowRight));
    EXPECT_TRUE(m.shown(quartet::names::kArrowLeft));
    m.h.tap(m.h.object(quartet::names::kArrowLeft));
    m.h.frame();
    EXPECT_EQ(m.shownPage(), "Colors2");
}

TEST(MenuScene, TheColorsPageStaysLockedUntilUnlocked) {
    Menu m;
    m.open();
    m.h.tap(m.h.object(quartet::names::kArrowRight));
    m.h.frame();
    ASSERT_EQ(m.shownPage(), "Colors");
    EXPECT_TRUE(m.shown("Unlock Colors"));
    EXPECT_EQ(m.h.object("Unlock Percent").get<engine::TextLabel>()->text, "0%");
    EXPECT_FALSE(m.button("Play Colors").interactable);
    // Pressing the disabled button must not start the roulette, so the caption keeps its dashes.
    m.h.tap(m.h.object("Play Colors"));
    m.h.frame();
    EXPECT_EQ(m.h.object("Time Caption Colors").get<engine::TextLabel>()->text, "--:--");

    Menu unlocked;
    // Progress runs from 0 to 1, shown as a percentage, so 1.0 is fully earned. A second rig is
    // used so that nothing from the locked run carries over.
    unlocked.h.store.setFloat(keys::kUnlockColors, 1.0f);
    unlocked.open();
    unlocked.h.tap(unlocked.h.object(quartet::names::kArrowRight));
    unlocked.h.frame();
    EXPECT_FALSE(unlocked.shown("Unlock Colors"));
    // Full progress is turned into a stored "yes", which is the key that marks the mode as open.
    EXPECT_EQ(unlocked.h.store.getString(keys::kIsUnlocked1), "yes");
    unlocked.h.tap(unlocked.h.object("Play Colors"));
    EXPECT_EQ(unlocked.h.object("Time Caption Colors").get<engine::TextLabel>()->text, "05:00");
    // The roulette takes fifteen steps of 0.1 s and then 1.5 s, 3.0 s together; the last 0.1 s is
    // slack for the scene to load.
    unlocked.h.runFor(3.1f, 0.05f);
    EXPECT_EQ(unlocked.h.scene().buildIndex(), 2);
}

TEST(MenuScene, SoundToggleSettingsInfoShareAndLinks) {
    Menu m;
    m.open();
    // The toggle acts on the tap itself: volume, stored word and icon all change before another
    // frame runs.
    m.h.tap(m.h.object("Sound Button"));
    EXPECT_EQ(m.h.audio.globalVolume, 0.0f);
    EXPECT_EQ(m.h.store.getString(keys::kSounds), "Off");
    EXPECT_TRUE(m.shown("Sound Off"));
    EXPECT_FALSE(m.shown("Sound On"));

    m.h.tap(m.h.object("Settings Button"));
    EXPECT_TRUE(m.shown("Settings PopUp"));
    m.h.tap(m.h.object("Privacy Button"));
    m.h.tap(m.h.object("Maker Button"));
    // The whole list is compared, so order matters and a link opened twice would fail.
    EXPECT_EQ(m.h.platform.urls, (std::vector<std::string>{build::kPrivacyUrl, build::kMakerUrl}));
    m.h.tap(m.h.object("Info Button"));
    EXPECT_TRUE(m.shown("Info PopUp"));
    // The how-to takes the place of the settings and hides the menu's own parts as well, so
    // closing it has to bring all of those back.
    EXPECT_FALSE(m.shown("Settings PopUp"));
    EXPECT_FALSE(m.shown("Games"));
    EXPECT_FALSE(m.shown("Main Buttons"));
    EXPECT_FALSE(m.shown("Logo Text"));
    m.h.tap(m.h.object("Close Info"));
    EXPECT_FALSE(m.shown("Info PopUp"));
    EXPECT_TRUE(m.shown("Games"));
    EXPECT_TRUE(m.shown("Main Buttons"));
    m.h.tap(m.h.object("Settings Button"));
    m.h.tap(m.h.object("Close Settings"));
    EXPECT_FALSE(m.shown("Settings PopUp"));

    // Share, rate and exit live in the settings.
    EXPECT_FALSE(m.shown("Share Button"));
    // The button is hidden until the settings are open, so they have to be opened again after the
    // close above.
    m.h.tap(m.h.object("Settings Button"));
    m.h.tap(m.h.object("Share Button"));
    // Asserted before the first entry is read below, which would be out of range if nothing had
    // been shared.
    ASSERT_EQ(m.h.platform.shared.size(), 1u);
    EXPECT_EQ(m.h.platform.shared[0].at(0), "Quartet");
    EXPECT_EQ(m.h.platform.shared[0].at(1), "");
    m.h.tap(m.h.object("Rate Button"));
    EXPECT_EQ(m.h.platform.urls.back(), build::kRateUrl);
    m.h.tap(m.h.object("Exit Button"));
    // The headless platform only counts the request, so the test can go on and load another scene.
    EXPECT_EQ(m.h.platform.quits, 1);

    // The sound setting survives into the next scene.
    m.h.load(1);
    m.h.frame();
    // The new scene has to apply the stored "Off" by itself, as nothing has been pressed in it
    // yet.
    EXPECT_EQ(m.h.audio.globalVolume, 0.0f);
    EXPECT_TRUE(m.shown("Sound Off"));
    // And the game scene's own toggle turns it back on.
    m.h.tap(m.h.object("Sound Button"));
    EXPECT_EQ(m.h.audio.globalVolume, 1.0f);
    EXPECT_EQ(m.h.store.getString(keys::kSounds), "On");
    EXPECT_TRUE(m.shown("Sound On"));
}

// The Settings switch for less motion is stored, reaches the menu's own
// moving parts at once, survives a new scene, and a device that asks for less
// motion keeps it reduced whatever is stored.
TEST(MenuScene, TheMotionSwitchStoresTheChoiceAndStillsTheMenu) {
    const auto caption = [](Menu& m) { return m.h.object("Motion Button").get<engine::TextLabel>()->text; };
    // Both pop-ups must be still, so a switch that reached only the one it sits in would fail. The
    // lookup on Statistics is checked for null before it is read.
    const auto stilled = [](Menu& m) {
        return m.h.object("Settings PopUp").get<engine::EaseIn>()->still &&
               m.h.object("Statistics PopUp").get<engine::EaseIn>() != nullptr &&
               m.h.object("Statistics PopUp").get<engine::EaseIn>()->still;
    };
    Menu m;
    m.open();
    m.h.tap(m.h.object("Settings Button"));
    ASSERT_TRUE(m.shown("Motion Button"));
    EXPECT_EQ(caption(m), MotionSwitch::kFull);
    // The starting state is checked too, or the later checks could pass on a menu that was still
    // all along.
    EXPECT_FALSE(m.h.object("Settings PopUp").get<engine::EaseIn>()->still);

    m.h.tap(m.h.object("Motion Button"));
    EXPECT_EQ(m.h.store.getString(keys::kReducedMotion), keys::kReducedMotionOn);
    EXPECT_EQ(caption(m), MotionSwitch::kReduced);
    EXPECT_TRUE(stilled(m));

    // A fresh scene builds its objects anew, so caption and stillness can only come from the
    // store.
    m.h.load(kMenu);
    m.h.frame();
    EXPECT_EQ(caption(m), MotionSwitch::kReduced);
    EXPECT_TRUE(stilled(m));
    m.h.tap(m.h.object("Settings Button"));
    m.h.tap(m.h.object("Motion Button"));
    // Read through the same helper that the setting uses, so this checks its meaning and not the
    // word stored.
    EXPECT_FALSE(keys::readReducedMotion(m.h.store));
    EXPECT_EQ(caption(m), MotionSwitch::kFull);
    EXPECT_FALSE(m.h.object("Settings PopUp").get<engine::EaseIn>()->still);

    // The store says full motion at this point, so only the device's wish can be what stills the
    // menu. It is set before the load.
    m.h.platform.reducedMotion = true;
    m.h.load(kMenu);
    m.h.frame();
    EXPECT_EQ(caption(m), MotionSwitch::kReduced);
    EXPECT_TRUE(stilled(m));
}

// Settings' sound switch and the main row's toggle are one setting: either
// mutes and unmutes, and both show what is stored, whichever was pressed.
TEST(MenuScene, TheSoundSwitchAndTheRowsToggleAreOneSetting) {
    const auto caption = [](Menu& m) { return m.h.object("Sound Switch Button").get<engine::TextLabel>()->text; };
    Menu m;
    m.open();
    m.h.tap(m.h.object("Settings Button"));
    // The switch lives in the pop-up, and the row's toggle stays behind it; pressing one must
    // update the other although only one can be reached by pointer.
    ASSERT_TRUE(m.shown("Sound Switch Button"));
    EXPECT_EQ(caption(m), SoundSwitch::kOn);

    m.h.tap(m.h.object("Sound Switch Button"));
    EXPECT_EQ(m.h.store.getString(keys::kSounds), "Off");
    EXPECT_EQ(caption(m), SoundSwitch::kOff);
    EXPECT_EQ(m.h.audio.globalVolume, 0.0f);
    // Asks for the objects' own flags, which tell the icon's state whatever the pop-up does to the
    // row around it.
    EXPECT_TRUE(m.h.object("Sound Off").activeSelf());
    EXPECT_FALSE(m.h.object("Sound On").activeSelf());

    // The row's toggle (its key, while the pop-up covers the row) turns it
    // back on, and the switch follows.
    m.h.object("Sound Button").get<engine::Button>()->tap();
    EXPECT_EQ(m.h.store.getString(keys::kSounds), "On");
    EXPECT_EQ(caption(m), SoundSwitch::kOn);
    EXPECT_EQ(m.h.audio.globalVolume, 1.0f);

    // A muted game opens with the switch saying so.
    m.h.tap(m.h.object("Sound Switch Button"));
    m.h.load(kMenu);
    m.h.frame();
    EXPECT_EQ(caption(m), SoundSwitch::kOff);
}

// However a pop-up was left, one tap on Settings opens it, and the how-to's
// Back returns to the settings it was opened from, where Close goes home.
TEST(MenuScene, PopUpsOpenWithOneTapAndTheHowToStepsBack) {
    Menu m;
    m.open();
    // The second round matters: a pop-up closed without resetting its state would need two taps to
    // open again.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        m.h.tap(m.h.object("Settings Button"));
        ASSERT_TRUE(m.shown("Settings PopUp"));
        m.h.tap(m.h.object("Close Settings"));
        EXPECT_FALSE(m.shown("Settings PopUp"));
    }
    m.h.tap(m.h.object("Settings Button"));
    m.h.tap(m.h.object("Info Button"));
    ASSERT_TRUE(m.shown("Info PopUp"));
    m.h.tap(m.h.object("Back Info"));
    EXPECT_FALSE(m.shown("Info PopUp"));
    EXPECT_TRUE(m.shown("Settings PopUp"));
    // Back has to restore the row that the how-to hid, even though the settings now stand in front
    // of it.
    EXPECT_TRUE(m.shown("Main Buttons"));
    m.h.tap(m.h.object("Close Settings"));
    EXPECT_FALSE(m.shown("Settings PopUp"));
    m.h.tap(m.h.object("Settings Button"));
    EXPECT_TRUE(m.shown("Settings PopUp"));
    // From the how-to, Close goes back to the menu, and Settings still opens at once.
    m.h.tap(m.h.object("Info Button"));
    m.h.tap(m.h.object("Close Info"));
    // Close skips the settings the how-to came from, where Back would have returned to them.
    EXPECT_FALSE(m.shown("Settings PopUp"));
    EXPECT_FALSE(m.shown("Info PopUp"));
    m.h.tap(m.h.object("Settings Button"));
    EXPECT_TRUE(m.shown("Settings PopUp"));
}

// A pop-up takes every tap meant for the menu behind it, beside its plate
// too (the carousel's arrows reach out past the plate's edge).
TEST(MenuScene, WhileAPopUpIsOpenNothingBehindItTakesThePointer) {
    // Each pop-up gets a rig of its own, so a page turned or a sound muted in one round cannot
    // hide a fault in the next.
    for (const char* popUp : {"Settings PopUp", "Info PopUp"}) {
        SCOPED_TRACE(popUp);
        Menu m;
        m.open();
        m.h.tap(m.h.object("Settings Button"));
        if (std::string(popUp) == "Info PopUp") m.h.tap(m.h.object("Info Button"));
        ASSERT_TRUE(m.shown(popUp));
        // Both places are taken as screen points now, because the same arrow point is pressed
        // again once the pop-up has closed.
        const engine::Vec2 arrow = m.h.screenOf(m.h.object(quartet::names::kArrowRight));
        const engine::Vec2 sound = m.h.screenOf(m.h.object("Sound Button"));
        for (const engine::Vec2 at : {arrow, sound}) {
            // Pressed by screen position, not by object, so the pointer goes to whatever is on top
            // there.
            m.h.pressAtScreen(at);
            m.h.releaseAtScreen(at);
        }
        // (The info pop-up hides the carousel itself.)
        EXPECT_EQ(m.shownPage(), std::string(popUp) == "Info PopUp" ? "" : "Normal");
        EXPECT_EQ(m.h.store.getString(keys::kSounds), "");
        EXPECT_TRUE(m.shown(popUp));
        // Its own plate hides the menu behind its text.
        const auto plate = m.h.renderer.itemsOf(std::string(popUp) + " Plate");
        // Exactly one plate has to be drawn before its colour is read, and its alpha of 1 means
        // that nothing shows through.
        ASSERT_EQ(plate.size(), 1u);
        EXPECT_EQ(plate[0].color.a, 1.0f);

        m.h.tap(m.h.object(std::string(popUp) == "Info PopUp" ? "Close Info" : "Close Settings"));
        // The same point that did nothing before must now turn the page, which proves the earlier
        // presses were aimed at the arrow.
        m.h.pressAtScreen(arrow);
        m.h.releaseAtScreen(arrow);
        EXPECT_EQ(m.shownPage(), "Colors") << "closed, the arrow works again";
    }
}

// Offline the rate button goes, and the settings' row of links closes up
// around the gap; the main row keeps its four evenly spaced buttons.
TEST(MenuScene, TheLinkRowClosesUpWhileTheRateButtonIsHidden) {
    Menu m;
    m.open();
    // Leaves hidden buttons out, so the length of the result tells how many of the row are
    // visible.
    const auto shownXs = [&](const std::vector<const char*>& row) {
        std::vector<float> xs;
        for (const char* name : row)
            if (m.shown(name)) xs.push_back(m.h.object(name).position().x);
        return xs;
    };
    // Compares each place with its mirror image about x = 0, then each gap with the first. For
    // -30, -10, 10, 30 the mirrors match and the gaps are all 20. An empty row would pass, so the
    // size is asserted before the calls.
    const auto evenAroundTheMiddle = [](const std::vector<float>& xs) {
        for (std::size_t i = 0; i < xs.size(); ++i) {
            EXPECT_NEAR(xs[i], -xs[xs.size() - 1 - i], 0.01f) << "centred";
            if (i == 0) continue;
            // The first gap is read only from the second button on, so a row of one is checked for
            // its centre alone.
            EXPECT_NEAR(xs[i] - xs[i - 1], xs[1] - xs[0], 0.01f) << "evenly spaced";
            EXPECT_GT(xs[i], xs[i - 1]) << "in order";
        }
    };
    const std::vector<const char*> mainRow = {"Sound Button", "Settings Button", "Statistics Button", "Maker Badge"};
    const std::vector<const char*> links = {"Share Button", "Rate Button"};
    ASSERT_EQ(shownXs(mainRow).size(), 4u);
    evenAroundTheMiddle(shownXs(mainRow));
    m.h.tap(m.h.object("Settings Button"));
    ASSERT_EQ(shownXs(links).size(), 2u);
    evenAroundTheMiddle(shownXs(links));

    m.h.platform.reach = engine::Reachability::NotReachable;
    // The change of connection is noticed on a frame, so without this one the button would still
    // be there.
    m.h.frame();
    ASSERT_FALSE(m.shown("Rate Button"));
    ASSERT_EQ(shownXs(links).size(), 1u);
    EXPECT_NEAR(shownXs(links)[0], 0.0f, 0.01f) << "alone, share stands in the middle";
    // It still takes its tap where it is drawn.
    m.h.tap(m.h.object("Share Button"));
    EXPECT_EQ(m.h.platform.shared.size(), 1u);

    m.h.platform.reach = engine::Reachability::ViaLocalAreaNetwork;
    m.h.frame();
    // Back online the row has to open up again, not only close.
    ASSERT_EQ(shownXs(links).size(), 2u);
    evenAroundTheMiddle(shownXs(links));
    // Tapped after the row has moved twice, so its pointer area must have followed it.
    m.h.tap(m.h.object("Rate Button"));
    EXPECT_EQ(m.h.platform.urls.back(), build::kRateUrl);
}

TEST(MenuScene, TheBrandBadgePulses) {
    Menu m;
    m.open();
    // Both start outside the range the badge is expected to reach, so the first frame replaces
    // them.
    float low = 2.0f, high = 0.0f;
    for (int i = 0; i < 400; ++i) {
        m.h.frame();
        const float x = m.h.object("Maker Badge").localScale().x;
        low = std::min(low, x);
        high = std::max(high, x);
    }
    EXPECT_LE(low, 1.0f);
    // The peak has to come close enough to be seen, at 1.15 or more, yet stay under 1.16, so an
    // overshoot of one large step would fail.
    EXPECT_GE(high, 1.15f);
    EXPECT_LT(high, 1.16f);
}

TEST(MenuScene, OfflineShowsTheNoticeAndTheThirtySecondEntriesFollowTheVideo) {
    Menu m;
    m.open();
    // The harness starts with no video ready, so the entry is disabled and shows its missing mark,
    // though the device is online.
    EXPECT_FALSE(m.button("Play 30s Normal").interactable);
    EXPECT_TRUE(m.shown("Pro Missing Normal"));
    m.h.ads.ready["rewardedVideo"] = true;
    m.h.frame();
    EXPECT_TRUE(m.button("Play 30s Normal").interactable);
    EXPECT_TRUE(m.shown("Pro Ready Normal"));
    EXPECT_FALSE(m.shown("Pro Missing Normal"));

    m.h.platform.reach = engine::Reachability::NotReachable;
    m.h.frame();
    EXPECT_TRUE(m.shown("No Connection Text"));
    // The settings are closed here, so the button is hidden in any case; only its own flag tells
    // what the connection did to it.
    EXPECT_FALSE(m.h.object("Rate Button").activeSelf());
    m.h.platform.reach = engine::Reachability::ViaLocalAreaNetwork;
    m.h.frame();
    EXPECT_FALSE(m.shown("No Connection Text"));
    EXPECT_TRUE(m.h.object("Rate Button").activeSelf());

    // A video watched to the end starts the thirty-second round of that page.
    m.h.tap(m.h.object(quartet::names::kArrowRight));
    m.h.tap(m.h.object(quartet::names::kArrowRight));
    m.h.frame();
    m.h.tap(m.h.object("Play 30s Colors2"));
    // Only the request is recorded, and the round must wait until the test reports how the video
    // ended.
    ASSERT_EQ(m.h.ads.shown, std::vector<std::string>{"rewardedVideo"});
    ASSERT_TRUE(m.h.ads.finish(engine::ShowResult::Finished));
    m.h.frame();
    // Colors2 is the third mode, so its scene is 3, and the limit stored for a thirty-second round
    // is 31.
    EXPECT_EQ(m.h.scene().buildIndex(), 3);
    EXPECT_EQ(m.h.store.getInt(keys::kTime), 31);
}

// Whatever the store holds under the game's keys, of whatever kind, the menu
// and every game scene load and run.
TEST(MenuScene, StoredValuesOfAnyKindNeverBreakAScene) {
    // Each key is meant for one kind of value, but the store accepts any kind under any key, so
    // each of these meets numbers, text and values out of range.
    const std::string keysToSpoil[] = {keys::kTime, keys::kSounds, keys::kUnlockColors, keys::kIsUnlocked1};
    using Spoil = void (*)(engine::MemoryStore&, const std::string&);
    // Whole numbers at both ends and a negative limit, floats that are not finite or too large for
    // an int, then empty, plausible, and long text that ends in bytes that are not valid UTF-8.
    const Spoil spoils[] = {
        [](engine::MemoryStore& s, const std::string& k) { s.setInt(k, INT_MIN); },
        [](engine::MemoryStore& s, const std::string& k) { s.setInt(k, INT_MAX); },
        [](engine::MemoryStore& s, const std::string& k) { s.setInt(k, -31); },
        [](engine::MemoryStore& s, const std::string& k) { s.setFloat(k, std::numeric_limits<float>::quiet_NaN()); },
        [](engine::MemoryStore& s, const std::string& k) { s.setFloat(k, -std::numeric_limits<float>::infinity()); },
        [](engine::MemoryStore& s, const std::string& k) { s.setFloat(k, 3e38f); },
        [](engine::MemoryStore& s, const std::string& k) { s.setString(k, ""); },
        [](engine::MemoryStore& s, const std::string& k) { s.setString(k, "yes"); },
        [](engine::MemoryStore& s, const std::string& k) { s.setString(k, std::string(10000, 'x') + "\xff\xfe"); },
    };
    for (const std::string& key : keysToSpoil) {
        for (std::size_t s = 0; s < std::size(spoils); ++s) {
            // Four keys with nine values make 36 rigs, each with a single bad entry, so a failure
            // names the key and value to blame.
            Menu m;
            // Spoiled before the menu opens, so the very first read meets the bad value.
            spoils[s](m.h.store, key);
            m.open();
            m.h.frames(30);
            for (int scene = 1; scene <= 4; ++scene) {
                // Loaded directly and not through Play, whose roulette would store a proper limit
                // over the spoiled one.
                m.h.load(scene);
                m.h.runFor(2.0f, 0.1f);
                ASSERT_EQ(m.h.scene().buildIndex(), scene) << key << " spoil " << s;
            }
            // Back to the menu, which now reads whatever the game scenes have left in the store.
            m.h.load(kMenu);
            m.h.frames(10);
            // The message is built only when the check fails, so front() is not called on an empty
            // list.
            EXPECT_TRUE(m.h.platform.errors.empty()) << key << " spoil " << s << ": " << m.h.platform.errors.front();
        }
    }
}

}  // namespace
}  // namespace quartet::test
