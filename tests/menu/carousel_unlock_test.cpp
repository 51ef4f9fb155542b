/*
 * Covers the page carousel and the two halves of unlocking a mode. The carousel sets its arrows
 * and pages anew in each frame from butCount, which the arrow handlers merely change.
 * UnlockProgress adds a quarter to a stored float when a round is won, and UnlockColor turns that
 * float into a percentage, a fill and a locked or open button. These two share nothing but the
 * store, so the tests fill or read its keys in place of the other half.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/headless/harness.h"
#include "game/game_play.h"
#include "menu/select_game_buttons.h"
#include "menu/unlock_color.h"
#include "menu/unlock_progress.h"
#include "services/stored_keys.h"

namespace quartet::test {
namespace {

// Pages are held in the same order here and in the carousel's objects, so count n belongs to index
// n - 1. butCount keeps its default, which the arrow test relies on to start at the first page.
struct CarouselRig {
    engine::headless::Harness h;
    SelectGameButtons* carousel = nullptr;
    std::vector<engine::GameObject*> pages;
    engine::GameObject* left = nullptr;
    engine::GameObject* right = nullptr;

    CarouselRig() {
        h.build([&](engine::Scene& s) {
            left = &s.create("Left");
            right = &s.create("Right");
            auto& c = s.create("Carousel").add<SelectGameButtons>();
            for (int i = 0; i < 4; ++i) {
                pages.push_back(&s.create("Page" + std::to_string(i)));
                c.objects.push_back(pages.back());
            }
            c.leftButton = left;
            c.rightButton = right;
            c.max = 4;
            carousel = &c;
        });
    }
    // "1000" for page 0 on show.
    std::string shownPages() const {
        std::string out;
        for (auto* p : pages) out += p->activeSelf() ? '1' : '0';
        return out;
    }
};

TEST(MenuCarousel, ArrowsAndPagesFollowTheCount) {
    struct Case {
        int count, max;
        bool left, right;
        const char* pages;  // after one frame, from all pages shown and both arrows shown
    };
    // The right arrow hides when the count equals max, whatever the number of pages: {3, 3} hides
    // it with a fourth page in the scene, and {5, 5} hides it though no fifth page exists.
    const Case cases[] = {
        {1, 4, false, true, "1000"},
        {2, 4, true, true, "0100"},
        {3, 4, true, true, "0010"},
        {4, 4, true, false, "0001"},
        {3, 3, true, false, "0010"},
        // The test for page 1 comes first, so a single page still shows the right arrow.
        {1, 1, false, true, "1000"},
        // Outside 1..4: arrows both shown (unless 0), pages left alone.
        {5, 4, true, true, "1111"},
        {-1, 4, true, true, "1111"},
        {5, 5, true, false, "1111"},
    };
    for (const Case& c : cases) {
        CarouselRig rig;
        // With every page shown beforehand, "1111" afterwards means the frame left the pages
        // alone, and a single 1 means it hid the other three.
        for (auto* p : rig.pages) p->setActive(true);
        rig.carousel->butCount = c.count;
        rig.carousel->max = c.max;
        rig.h.frame();
        EXPECT_EQ(rig.left->activeSelf(), c.left) << "count " << c.count << " max " << c.max;
        EXPECT_EQ(rig.right->activeSelf(), c.right) << "count " << c.count << " max " << c.max;
        EXPECT_EQ(rig.shownPages(), c.pages) << "count " << c.count << " max " << c.max;
    }
}

TEST(MenuCarousel, ACountOfZeroLeavesArrowsAndPagesAlone) {
    CarouselRig rig;
    // Left hidden, right shown and page 2 alone hidden is a mix that no count from 1 to 4
    // produces, so a redraw could not pass for an untouched scene.
    rig.left->setActive(false);
    rig.right->setActive(true);
    rig.pages[2]->setActive(false);
    rig.carousel->butCount = 0;
    rig.h.frame();
    EXPECT_FALSE(rig.left->activeSelf());
    EXPECT_TRUE(rig.right->activeSelf());
    EXPECT_EQ(rig.shownPages(), "1101");
}

TEST(MenuCarousel, ArrowsStepOnePageAndTheResultShowsFromTheNextFrame) {
    CarouselRig rig;
    rig.h.frame();
    EXPECT_EQ(rig.shownPages(), "1000");
    EXPECT_FALSE(rig.left->activeSelf());
    // Two steps before the next frame take the count from 1 to 3. Page 1 is passed over without
    // ever being shown.
    rig.carousel->Right();
    rig.carousel->Right();
    EXPECT_EQ(rig.shownPages(), "1000");  // only the count moved
    rig.h.frame();
    EXPECT_EQ(rig.shownPages(), "0010");
    // From the page before the last, Right hides the right arrow.
    rig.carousel->Right();
    rig.h.frame();
    EXPECT_EQ(rig.shownPages(), "0001");
    EXPECT_FALSE(rig.right->activeSelf());
    EXPECT_TRUE(rig.left->activeSelf());
    // Steps from 4 back to 3, which is below max, so the right arrow returns with the next frame.
    rig.carousel->Left();
    rig.h.frame();
    EXPECT_EQ(rig.carousel->butCount, 3);
    EXPECT_TRUE(rig.right->activeSelf());
}

// The two colours differ in red, green and blue, so the tint checks can tell locked from unlocked.
const engine::Color kLock{0.3f, 0.3f, 0.3f, 1.0f};
const engine::Color kUnlock{1.0f, 0.9f, 0.2f, 1.0f};

// The pointers stay null until build() runs, which gives a test time to fill the store before the
// display starts.
struct UnlockRig {
    engine::headless::Harness h;
    UnlockColor* display = nullptr;
    engine::Image* timeImage = nullptr;
    engine::Image* buttonImage = nullptr;
    engine::Button* button = nullptr;
    engine::Image* fill = nullptr;
    engine::TextLabel* text = nullptr;

    void build() {
        h.build([&](engine::Scene& s) {
            timeImage = &s.create("TimeImage").add<engine::Image>();
            // The display is handed this object and not its parts, so it has to find the Image to
            // tint and the Button to switch on the object itself. Both must be present here.
            auto& play = s.create("ColorsPlay");
            buttonImage = &play.add<engine::Image>();
            button = &play.add<engine::Button>();
            fill = &s.create("Fill").add<engine::Image>();
            text = &s.create("Percent").add<engine::TextLabel>();
            auto& d = s.create("Unlock").add<UnlockColor>();
            d.lockColor = kLock;
            d.unlockColor = kUnlock;
            d.Time = timeImage;
            d.PlayButton = &play;
            d.Colors = fill;
            d.procentText = text;
            display = &d;
        });
    }
    // Once unlocked, the display deactivates its own object, which also ends its work in each
    // frame.
    bool displayShown() const { return display->gameObject().activeSelf(); }
};

TEST(MenuUnlock, FreshAndStoredValuesShowTheirProgressAndLockState) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        bool progressStored;
        float progress;
        const char* flag;  // null: absent
        const char* text;
        float fill;
        float progressAfter;
        bool unlocked;
    };
    // Progress outside 0 to 1 is clamped, and the clamped value is written back: -0.5 becomes 0,
    // while 1.2 and infinity become 1. The flag is a second way in: exactly "yes" unlocks at 0.5
    // and leaves the progress as it was. The text has seven significant digits, so a third times
    // 100 reads 33.33334, and 1e-7 times 100 switches to the exponent form 1E-05.
    const Case cases[] = {
        {"fresh", false, 0.0f, nullptr, "0%", 0.0f, 0.0f, false},
        {"negative", true, -0.5f, nullptr, "0%", 0.0f, 0.0f, false},
        {"quarter", true, 0.25f, nullptr, "25%", 0.25f, 0.25f, false},
        {"third", true, 1.0f / 3.0f, nullptr, "33.33334%", 1.0f / 3.0f, 1.0f / 3.0f, false},
        {"above one", true, 1.2f, nullptr, "100%", 1.0f, 1.0f, true},
        {"exactly one", true, 1.0f, nullptr, "100%", 1.0f, 1.0f, true},
        {"infinite", true, kInf, nullptr, "100%", 1.0f, 1.0f, true},
        {"already unlocked", true, 0.5f, "yes", "50%", 0.5f, 0.5f, true},
        {"flag in other case", true, 0.5f, "Yes", "50%", 0.5f, 0.5f, false},
        {"tiny", true, 1e-7f, nullptr, "1E-05%", 1e-7f, 1e-7f, false},
    };
    for (const Case& c : cases) {
        UnlockRig rig;
        if (c.progressStored) rig.h.store.setFloat(keys::kUnlockColors, c.progress);
        if (c.flag) rig.h.store.setString(keys::kIsUnlocked1, c.flag);
        rig.build();
        rig.h.frame();
        EXPECT_EQ(rig.text->text, c.text) << c.name;
        EXPECT_FLOAT_EQ(rig.fill->fillAmount, c.fill) << c.name;
        EXPECT_FLOAT_EQ(rig.h.store.getFloat(keys::kUnlockColors), c.progressAfter) << c.name;
        EXPECT_EQ(rig.button->interactable, c.unlocked) << c.name;
        EXPECT_EQ(rig.buttonImage->color, c.unlocked ? kUnlock : kLock) << c.name;
        EXPECT_EQ(rig.timeImage->color, c.unlocked ? kUnlock : kLock) << c.name;
        EXPECT_EQ(rig.displayShown(), !c.unlocked) << c.name;
        // Reaching one also stores the flag. From then on the mode is open by the flag alone, as
        // the case with progress 0.5 shows.
        if (c.unlocked) {
            EXPECT_EQ(rig.h.store.getString(keys::kIsUnlocked1), c.flag ? c.flag : "yes") << c.name;
        }
    }
}

TEST(MenuUnlock, ValuesOfTheWrongKindOrNotANumberNeverBreakTheDisplay) {
    // Each key written with a kind the display does not read it as.
    UnlockRig rig;
    rig.h.store.setString(keys::kUnlockColors, "lots");
    rig.h.store.setInt(keys::kIsUnlocked1, 1);
    rig.build();
    rig.h.frames(2);
    // A string under the progress key reads as 0, and an integer under the flag key does not count
    // as "yes".
    EXPECT_EQ(rig.text->text, "0%");
    EXPECT_FALSE(rig.button->interactable);

    UnlockRig nan;
    nan.h.store.setFloat(keys::kUnlockColors, std::numeric_limits<float>::quiet_NaN());
    nan.build();
    nan.h.frames(2);
    // NaN compares false with every number, so it counts as neither below 0 nor at 1. It reaches
    // the text unchanged, and the mode stays locked.
    EXPECT_EQ(nan.text->text, "NaN%");
    EXPECT_FALSE(nan.button->interactable);
    EXPECT_TRUE(nan.displayShown());
}

TEST(MenuUnlock, WhileLockedTheButtonIsSwitchedOffAgainEveryFrame) {
    UnlockRig rig;
    rig.build();
    rig.h.frame();
    rig.button->interactable = true;
    rig.h.frame();
    EXPECT_FALSE(rig.button->interactable);
    // Reaching one unlocks in that same frame, and the display then stops.
    rig.h.store.setFloat(keys::kUnlockColors, 1.0f);
    // The stored progress is read again in each frame, so a value written after the start counts
    // without rebuilding the scene.
    rig.h.frame();
    EXPECT_TRUE(rig.button->interactable);
    EXPECT_FALSE(rig.displayShown());
    rig.button->interactable = false;
    rig.h.frame();
    EXPECT_FALSE(rig.button->interactable);  // hidden: no longer runs
}

// GamePlay on an inactive object: its own steps stay out of the way and the
// test sets the round's flags by hand.
struct ProgressRig {
    engine::headless::Harness h;
    GamePlay* gamePlay = nullptr;
    UnlockProgress* progress = nullptr;

    explicit ProgressRig(GameType mode) {
        h.build([&](engine::Scene& s) {
            auto& holder = s.create("GamePlay");
            // Deactivated before GamePlay is added, so the component is never active, not even for
            // its first frame.
            holder.setActive(false);
            gamePlay = &holder.add<GamePlay>();
            gamePlay->gameType = mode;
            progress = &s.create("Progress").add<UnlockProgress>();
            progress->gamePlay = gamePlay;
        });
    }
};

TEST(MenuUnlock, EachWinInAnotherModeAddsAQuarterOncePerRound) {
    for (GameType mode : {GameType::Normal, GameType::Colors2, GameType::Math}) {
        ProgressRig rig(mode);
        rig.h.frames(3);
        // Without a win nothing is written at all: the key is absent, not 0.
        EXPECT_FALSE(rig.h.store.contains(keys::kUnlockColors));
        rig.gamePlay->youWin = true;
        // youWin stays true through all five frames, yet a single quarter is added. UnlockProgress
        // has to remember that it has already counted this round.
        rig.h.frames(5);
        EXPECT_FLOAT_EQ(rig.h.store.getFloat(keys::kUnlockColors), 0.25f) << static_cast<int>(mode);
    }
    // A win in Colors earns nothing, and the key is not even created.
    ProgressRig colors(GameType::Colors);
    colors.gamePlay->youWin = true;
    colors.h.frames(3);
    EXPECT_FALSE(colors.h.store.contains(keys::kUnlockColors));
}

TEST(MenuUnlock, FourWinsReachOneAndDamagedProgressStartsAfresh) {
    struct Case {
        bool stored;
        float before;
        float after;
    };
    // A sum above one is cut to 1, as 0.9 + 0.25 = 1.15 shows. Progress already at or above 1 is
    // left alone, so 3.0 stays 3.0 here. Negative values and NaN count as 0 before the quarter is
    // added, which gives 0.25.
    const Case cases[] = {{true, 0.75f, 1.0f}, {true, 0.9f, 1.0f}, {true, 1.0f, 1.0f},       {true, 3.0f, 3.0f},
                          {true, -2.0f, 0.25f}, {true, std::numeric_limits<float>::quiet_NaN(), 0.25f},
                          {false, 0.0f, 0.25f}};
    for (const Case& c : cases) {
        ProgressRig rig(GameType::Math);
        if (c.stored) rig.h.store.setFloat(keys::kUnlockColors, c.before);
        rig.gamePlay->youWin = true;
        rig.h.frame();
        EXPECT_FLOAT_EQ(rig.h.store.getFloat(keys::kUnlockColors), c.after) << c.before;
    }
    // Four rounds from a fresh store unlock the mode at the menu's next frame.
    engine::headless::Harness shared;
    for (int round = 0; round < 4; ++round) {
        // Rebuilding the scene in one harness keeps the store but creates a new UnlockProgress,
        // which may count a win again. Four quarters add up to exactly 1 in a float.
        shared.build([&](engine::Scene& s) {
            auto& holder = s.create("GamePlay");
            holder.setActive(false);
            auto& gp = holder.add<GamePlay>();
            // gameType keeps its default here, which must be a mode whose wins earn a quarter.
            gp.youWin = true;
            s.create("Progress").add<UnlockProgress>().gamePlay = &gp;
        });
        shared.frames(2);
    }
    EXPECT_FLOAT_EQ(shared.store.getFloat(keys::kUnlockColors), 1.0f);
}

}  // namespace
}  // namespace quartet::test
