/*
 * Drives the engine's UI pieces through a headless Harness and checks the scene state, the
 * recorded draw items and counters bound to buttons. Scene tests follow one path: build a scene,
 * run a frame, change something or send pointer input, then read the result, with a further frame
 * first where a layout or drawing has to catch up. ButtonScene and CardScene hold such a scene for
 * several tests and count taps through lambdas that capture the fixture's own address, so a
 * fixture must stay where it was constructed. Tag parsing and the easing curve are plain functions
 * and are checked without a scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/areas.h"
#include "engine/color_tags.h"
#include "engine/ease_in.h"
#include "engine/headless/harness.h"
#include "engine/row_layout.h"
#include "engine/ui.h"
#include "engine/visuals.h"
#include "engine_test_support.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::TextRun;
using engine::Vec2;
using engine::headless::Harness;
using Runs = std::vector<TextRun>;

const Color kRed = Color::fromRgb(0xFF0000);
const Color kGreen = Color::fromRgb(0x00FF00);

// The empty colour means that no tag applied, which is a different value from a run tinted with
// some default colour.
TextRun plain(std::string text) { return TextRun{std::move(text), std::nullopt}; }
TextRun tinted(std::string text, Color color) { return TextRun{std::move(text), color}; }

// Compares whole run lists, so a case fails on a wrong split as well as on wrong text or colour.
TEST(engine_ui, ColourTagsSplitTextIntoRuns) {
    struct Case {
        const char* text;
        Runs runs;
    };
    // Closing an inner tag returns to the outer colour, so "c" in the nested case is red again. A
    // pair with nothing inside yields no run, and neighbours of equal colour merge, giving one
    // "12" instead of "1" and "2". Eight hex digits carry alpha last: 80 is 128, hence 128/255. In
    // the final case the single closing tag pairs with the inner opening one, which leaves the
    // outer tag as literal text and "c" uncoloured.
    const Case cases[] = {
        {"", {}},
        {"no tags", {plain("no tags")}},
        {"<color=#FF0000>red</color>", {tinted("red", kRed)}},
        {"a <color=#ff0000>b</color> c", {plain("a "), tinted("b", kRed), plain(" c")}},
        {"<color=#FF000080>half</color>", {tinted("half", Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f})}},
        {"<color=#FF0000>a<color=#00FF00>b</color>c</color>d",
         {tinted("a", kRed), tinted("b", kGreen), tinted("c", kRed), plain("d")}},
        {"<color=#FF0000></color>x", {plain("x")}},
        {"<color=#FF0000>1</color><color=#FF0000>2</color>", {tinted("12", kRed)}},
        {"1 < 2 > 0", {plain("1 < 2 > 0")}},
        // Malformed or unpaired tags stay in the text as written.
        {"<color=#FF0000>unclosed", {plain("<color=#FF0000>unclosed")}},
        {"stray</color> close", {plain("stray</color> close")}},
        {"<color=#GG0000>bad hex</color>", {plain("<color=#GG0000>bad hex</color>")}},
        {"<color=#FFF>short</color>", {plain("<color=#FFF>short</color>")}},
        {"<color=#FF00000>seven</color>", {plain("<color=#FF00000>seven</color>")}},
        {"<color=red>named</color>", {plain("<color=red>named</color>")}},
        {"<color=#FF0000", {plain("<color=#FF0000")}},
        {"<color=#FF0000>a</color></color>", {tinted("a", kRed), plain("</color>")}},
        {"<color=#FF0000>a<color=#00FF00>b</color>c",
         {plain("<color=#FF0000>a"), tinted("b", kGreen), plain("c")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(engine::parseColorTags(c.text), c.runs);
    }
}

// A canvas button at the centre of a full-screen canvas (one pixel a unit).
struct ButtonScene {
    Harness h;
    // Borrowed from the scene inside h; it must not be used once the "Play" object has been
    // destroyed.
    engine::Button* button = nullptr;
    int taps = 0;

    // The bound lambda captures this, so a copied or moved fixture would go on counting in the old
    // one.
    ButtonScene() {
        h.build([&](Scene& s) {
            engine_test::addMainCamera(s);
            GameObject& o = s.create("Play");
            o.add<engine::CanvasItem>(Vec2{200.0f, 100.0f});
            // Given the same size as the canvas item, so that the area taking the pointer agrees
            // with the button's layout size.
            o.add<engine::PointerArea>(engine::Shape2D::box(200.0f, 100.0f));
            button = &o.add<engine::Button>();
            button->bind([this] { ++taps; });
        });
        // One frame runs before a test sends input or reads what was drawn.
        h.frame();
    }
};

// A tap needs three things together: the button is interactable, the press starts on it and the
// release ends on it. Each failing case breaks just one of them.
TEST(engine_ui, ButtonTapRunsOnlyWhenInteractableAndReleasedOverIt) {
    const Vec2 on{540.0f, 960.0f};
    // Differs from the centre only in y, by 340 pixels, far beyond a button 100 units high.
    const Vec2 off{540.0f, 1300.0f};
    struct Case {
        const char* name;
        bool interactable;
        Vec2 pressAt;
        Vec2 releaseAt;
        int taps;
    };
    const Case cases[] = {
        {"press and release on it", true, on, on, 1},
        {"released elsewhere", true, on, off, 0},
        {"pressed elsewhere", true, off, on, 0},
        {"switched off", false, on, on, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps the tap count and the pointer state from leaking into
        // the next one.
        ButtonScene t;
        // Set before the press, so the whole gesture happens with the button in this state.
        t.button->interactable = c.interactable;
        t.h.pressAtScreen(c.pressAt);
        t.h.releaseAtScreen(c.releaseAt);
        EXPECT_EQ(t.taps, c.taps);
    }
}

// Leaving the button while held does not cancel the tap; where the pointer is at release decides.
TEST(engine_ui, ButtonDraggedOffAndBackStillTaps) {
    ButtonScene t;
    t.h.pressOn(t.h.object("Play"));
    t.h.moveToScreen({540.0f, 1500.0f});
    t.h.releaseOn(t.h.object("Play"));
    EXPECT_EQ(t.taps, 1);
}

// The release lands exactly where the button was, so only its being hidden can explain the missing
// tap.
TEST(engine_ui, ButtonHiddenWhileHeldDoesNotTap) {
    ButtonScene t;
    t.h.pressOn(t.h.object("Play"));
    t.h.object("Play").setActive(false);
    t.h.releaseAtScreen({540.0f, 960.0f});
    EXPECT_EQ(t.taps, 0);
}

// The fixture's counter was bound first, so four operations run in one tap. The 3 in the list
// proves that the operation bound after the destroying one still ran.
TEST(engine_ui, ButtonRunsBoundOperationsInOrderAndSurvivesOneThatDestroysIt) {
    ButtonScene t;
    std::vector<int> order;
    t.button->bind([&] { order.push_back(2); });
    // Destroys the owner of the button while that button is still working through its operations.
    t.button->bind([&] { t.h.scene().destroy(t.h.object("Play")); });
    t.button->bind([&] { order.push_back(3); });
    t.h.tap(t.h.object("Play"));
    EXPECT_EQ(t.taps, 1);
    EXPECT_EQ(order, (std::vector<int>{2, 3}));
    // Looked up by name, because the fixture's button pointer is no longer valid here.
    EXPECT_EQ(t.h.scene().find("Play"), nullptr);
}

}  // namespace

namespace {

// The colour the Play button's image was drawn in last frame.
engine::Color drawnFill(const ButtonScene& t) {
    const auto items = t.h.renderer.itemsOf("Play");
    // Takes the first image item and passes over other kinds, since a caption on the same object
    // is recorded under the same name.
    for (const auto& item : items)
        if (item.kind == engine::DrawItem::Kind::Image) return item.color;
    // ADD_FAILURE marks the test as failed without ending it, so the default colour below only
    // lets the caller carry on.
    ADD_FAILURE() << "the button's image was not drawn";
    return {};
}

// A plain sum from 0 to 3 without alpha, good enough for ordering shades: the test's blue gives
// 0.2 + 0.4 + 0.7 = 1.3.
float brightness(engine::Color c) { return c.r + c.g + c.b; }
// The spread between the strongest and weakest channel: 0 for a grey, 0.7 - 0.2 = 0.5 for the
// test's blue.
float saturation(engine::Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

// Walks one button through its looks in sequence. Each step starts from the pointer position the
// last one left, so the order of the steps matters.
TEST(engine_ui, ButtonsLookHoveredPressedAndSwitchedOff) {
    ButtonScene t;
    auto& image = t.button->gameObject().add<engine::Image>();
    // Middle values leave room to go both brighter and darker, and unequal channels give a
    // saturation that can drop.
    image.color = Color{0.2f, 0.4f, 0.7f, 1.0f};
    // The image was added after the fixture's frame, so it needs one of its own before drawnFill
    // can find it.
    t.h.frame();
    const Color normal = drawnFill(t);
    EXPECT_EQ(normal, image.color);
    EXPECT_EQ(t.button->look(), engine::Button::Look::Normal);

    t.h.moveToScreen({540.0f, 960.0f});
    EXPECT_EQ(t.button->look(), engine::Button::Look::Hovered);
    const Color hovered = drawnFill(t);
    EXPECT_GT(brightness(hovered), brightness(normal));

    t.h.pressAtScreen({540.0f, 960.0f});
    EXPECT_EQ(t.button->look(), engine::Button::Look::Pressed);
    const Color pressed = drawnFill(t);
    EXPECT_LT(brightness(pressed), brightness(normal));
    // Held and dragged off, it no longer looks pressed; back on, it does.
    t.h.moveToScreen({540.0f, 1300.0f});
    EXPECT_EQ(t.button->look(), engine::Button::Look::Normal);
    t.h.moveToScreen({540.0f, 960.0f});
    EXPECT_EQ(t.button->look(), engine::Button::Look::Pressed);
    // The pointer stays over the button after letting go, so the look falls back to Hovered and
    // not to Normal.
    t.h.releaseAtScreen({540.0f, 960.0f});
    EXPECT_EQ(t.button->look(), engine::Button::Look::Hovered);

    // Switched off it looks so, hovered or not, in its image and its caption.
    t.button->interactable = false;
    auto& caption = t.button->gameObject().add<engine::TextLabel>("Play");
    t.h.frame();
    // The pointer still rests on the button from the release above, so Disabled has to win over
    // Hovered.
    EXPECT_EQ(t.button->look(), engine::Button::Look::Disabled);
    const Color disabled = drawnFill(t);
    // With a normal saturation of 0.5, the switched-off fill must come out below 0.25.
    EXPECT_LT(saturation(disabled), saturation(normal) * 0.5f);
    EXPECT_LT(brightness(disabled), brightness(normal));
    // Without this flag the loop would pass even if no text item had been drawn.
    bool captionDrawn = false;
    for (const auto& item : t.h.renderer.itemsOf("Play")) {
        if (item.kind != engine::DrawItem::Kind::Text) continue;
        captionDrawn = true;
        // Measured against the label's own colour, so the fading has to show in the drawn item
        // while the label keeps its alpha.
        EXPECT_LT(item.color.a, caption.color.a);
    }
    EXPECT_TRUE(captionDrawn);
}

// Active items stay centred on the row with the pitch between neighbours, so n items start at -(n
// - 1) * pitch / 2: five start at -400, four at -300 and three at -200.
TEST(engine_ui, ARowClosesUpAroundAHiddenItem) {
    Harness h;
    std::vector<GameObject*> items;
    engine::RowLayout* row = nullptr;
    h.build([&](Scene& s) {
        engine_test::addMainCamera(s);
        GameObject& parent = s.create("Row");
        parent.add<engine::CanvasItem>(Vec2{1000.0f, 100.0f});
        parent.setLocalPosition({0.0f, -800.0f, 0.0f});
        for (int i = 0; i < 5; ++i) {
            GameObject& item = s.create("Item " + std::to_string(i), &parent);
            item.add<engine::CanvasItem>(Vec2{100.0f, 100.0f});
            // The items start where a full row puts them, from (0 - 2) * 200 = -400 to 400. The
            // odd y of 7 is there to reveal any change to the other axis.
            item.setLocalPosition({(i - 2) * 200.0f, 7.0f, 0.0f});
            items.push_back(&item);
        }
        row = &parent.add<engine::RowLayout>();
        for (GameObject* item : items) row->items.push_back(item->ref());
        row->pitch = 200.0f;
    });
    // Collects positions in item order, skipping hidden items, so the result also shows that the
    // order is kept.
    const auto xs = [&] {
        std::vector<float> at;
        for (GameObject* item : items)
            if (item->activeSelf()) at.push_back(item->localPosition().x);
        return at;
    };
    h.frame();
    EXPECT_EQ(xs(), (std::vector<float>{-400.0f, -200.0f, 0.0f, 200.0f, 400.0f}));
    items[3]->setActive(false);
    h.frame();
    EXPECT_EQ(xs(), (std::vector<float>{-300.0f, -100.0f, 100.0f, 300.0f}));
    items[0]->setActive(false);
    h.frame();
    EXPECT_EQ(xs(), (std::vector<float>{-200.0f, 0.0f, 200.0f}));
    // Shown again, item 3 returns to its old place between items 2 and 4, at x = 100, and not to
    // the end of the row.
    items[3]->setActive(true);
    h.frame();
    EXPECT_EQ(xs(), (std::vector<float>{-300.0f, -100.0f, 100.0f, 300.0f}));
    EXPECT_EQ(items[1]->localPosition().y, 7.0f) << "only x is laid out";
}

// The fade is laid over a scene that is already loaded and running; it never delays the load
// itself.
TEST(engine_ui, ScenesLoadedAfterTheFadeIsSetFadeInWithoutWaiting) {
    Harness h;
    int loads = 0;
    // Both scene numbers share this builder, so the counter tells exactly when a load has
    // happened.
    const auto scene = [&](Scene& s) {
        ++loads;
        engine_test::addMainCamera(s);
    };
    h.engine.registerScene(5, "a", scene);
    h.engine.registerScene(6, "b", scene);
    h.load(5);
    h.frame();
    const auto fade = [&] { return h.renderer.itemsOf("Scene Fade"); };
    EXPECT_TRUE(fade().empty()) << "no fade until one is set";

    // Set while scene 5 is already on show, so it must only take effect from the next load.
    h.engine.setSceneFade(0.3f);
    h.frame();
    EXPECT_TRUE(fade().empty()) << "the scene already shown does not fade";
    h.engine.loadScene(6);
    h.frame();
    EXPECT_EQ(loads, 2) << "the load happens when asked, not after a fade";
    // Just above full alpha, so the strict comparison also holds for a first frame drawn at 1.
    float last = 1.01f;
    for (int i = 0; i < 14; ++i) {  // 0.02 s to 0.28 s into the scene
        h.frame(0.02f);
        const auto items = fade();
        // Asserted, because the lines below index the first item.
        ASSERT_EQ(items.size(), 1u) << "frame " << i;
        EXPECT_LT(items[0].color.a, last);
        EXPECT_EQ(items[0].rect.width, static_cast<float>(h.engine.screen().width));
        last = items[0].color.a;
    }
    // The loop stopped at 0.28 s; two more frames reach 0.32 s, past the end of the fade.
    h.frames(2, 0.02f);
    EXPECT_TRUE(fade().empty()) << "gone after 0.3 s";
}

// The ring is drawn under the target's name with " Focus" added, which is how the test finds it.
TEST(engine_ui, TheFocusRingFollowsItsTargetAndGoesWithIt) {
    Harness h;
    GameObject* tile = nullptr;
    h.build([&](Scene& s) {
        engine_test::addMainCamera(s);
        tile = &s.create("Tile");
        tile->add<engine::PointerArea>(engine::Shape2D::box(100.0f, 100.0f));
        tile->add<engine::ShapeVisual>().kind = engine::ShapeKind::RoundedRect;
    });
    h.frame();
    EXPECT_TRUE(h.renderer.itemsOf("Tile Focus").empty());
    // Setting the target is enough; the next frame draws the ring.
    h.engine.focusRing().target = tile->ref();
    h.frame();
    auto ring = h.renderer.itemsOf("Tile Focus");
    ASSERT_EQ(ring.size(), 1u);
    const auto shape = h.renderer.itemsOf("Tile");
    ASSERT_EQ(shape.size(), 1u);
    // Around the tile: larger, same centre, an outline only.
    EXPECT_GT(ring[0].rect.width, shape[0].rect.width);
    EXPECT_NEAR(ring[0].rect.x + ring[0].rect.width / 2, shape[0].rect.x + shape[0].rect.width / 2, 0.01f);
    // A clear fill with a visible outline leaves the tile inside the ring unobscured.
    EXPECT_EQ(ring[0].color.a, 0.0f);
    EXPECT_GT(ring[0].outlineWidth, 0.0f);
    // The target stays set; hiding the tile alone must take the ring away.
    tile->setActive(false);
    h.frame();
    EXPECT_TRUE(h.renderer.itemsOf("Tile Focus").empty());
}

}  // namespace

namespace {

// A card under a root that the test shows and hides, as a pop-up is.
struct CardScene {
    Harness h;
    GameObject* root = nullptr;
    GameObject* card = nullptr;
    engine::Image* veil = nullptr;
    engine::EaseIn* ease = nullptr;
    int taps = 0;

    // The veil and the card are siblings under the root, so scaling the card does not scale the
    // veil. The ease sits on the root, the object that is shown and hidden, and reaches the other
    // two through its own fields.
    CardScene() {
        h.build([&](Scene& s) {
            engine_test::addMainCamera(s);
            root = &s.create("Root");
            root->add<engine::CanvasItem>(Vec2{1080.0f, 1920.0f});
            GameObject& v = s.create("Veil", root);
            v.add<engine::CanvasItem>(Vec2{1080.0f, 1920.0f});
            veil = &v.add<engine::Image>();
            // The ease has to end on this alpha of 0.6, whatever it does to the colour in between.
            veil->color = Color{0.0f, 0.0f, 0.0f, 0.6f};
            card = &s.create("Card", root);
            card->add<engine::CanvasItem>(Vec2{600.0f, 600.0f});
            GameObject& close = s.create("Close", card);
            close.setLocalPosition({0.0f, -200.0f, 0.0f});
            close.add<engine::CanvasItem>(Vec2{300.0f, 120.0f});
            close.add<engine::PointerArea>(engine::Shape2D::box(300.0f, 120.0f));
            close.add<engine::Button>().bind([this] { ++taps; });
            ease = &root->add<engine::EaseIn>();
            ease->card = card->ref();
            ease->fades = {*veil};
            // Hidden before the first frame, so the first call to show() is really the first
            // opening.
            root->setActive(false);
        });
        h.frame();
    }
    // Leaves the scene just after the first visible frame, when an ease has begun but made no
    // progress.
    void show() {
        root->setActive(true);
        h.frame();
    }
};

}  // namespace

// Opens the card twice, because the second time proves that the ease starts again from zero and
// still returns the veil to 0.6 after having changed its alpha.
TEST(engine_ui, ACardEasesInEachTimeItIsShownAndThenAsksForNothing) {
    CardScene t;
    for (int opening = 0; opening < 2; ++opening) {
        t.show();
        EXPECT_EQ(t.ease->progress(), 0.0f) << "opening " << opening;
        EXPECT_FLOAT_EQ(t.card->localScale().x, t.ease->fromScale);
        EXPECT_EQ(t.veil->color.a, 0.0f);
        // Zero means that the next frame is wanted at once, as long as the ease is moving.
        EXPECT_EQ(t.ease->secondsUntilDue(), 0.0);
        // Lower bounds for the next frame: scale and alpha may rest but never step back.
        float scale = t.card->localScale().x, alpha = 0.0f;
        for (int i = 0; i < 8; ++i) {  // 0.16 s: past the ease's 0.15 s
            t.h.frame(0.02f);
            EXPECT_GE(t.card->localScale().x, scale);
            EXPECT_GE(t.veil->color.a, alpha);
            scale = t.card->localScale().x;
            alpha = t.veil->color.a;
        }
        EXPECT_EQ(t.card->localScale().x, 1.0f);
        EXPECT_FLOAT_EQ(t.veil->color.a, 0.6f);
        // Once finished, the ease must stop asking for frames, or an idle screen would keep being
        // redrawn.
        EXPECT_GE(t.ease->secondsUntilDue(), engine::kNothingDue);
        t.root->setActive(false);
        t.h.frames(3);
    }
}

TEST(engine_ui, ACardsControlsWorkFromItsFirstFrame) {
    CardScene t;
    t.show();
    // Makes sure the card is still easing, or the tap would prove nothing.
    ASSERT_LT(t.ease->progress(), 1.0f);
    t.h.tap(*t.h.scene().find("Close"));
    EXPECT_EQ(t.taps, 1);
    // The tap must not have cut the ease short either.
    EXPECT_LT(t.ease->progress(), 1.0f);
}

TEST(engine_ui, WithLessMotionACardIsThereAtOnce) {
    CardScene t;
    // Set before the card is shown, so it already holds when the opening starts.
    t.ease->still = true;
    t.show();
    EXPECT_EQ(t.card->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(t.veil->color.a, 0.6f);
    EXPECT_GE(t.ease->secondsUntilDue(), engine::kNothingDue);
}

TEST(engine_ui, TheEaseStartsQuickAndLandsGently) {
    EXPECT_EQ(engine::EaseIn::easeOut(0.0f), 0.0f);
    EXPECT_EQ(engine::EaseIn::easeOut(1.0f), 1.0f);
    // Input past the end is held at 1, so a late frame cannot overshoot the final scale.
    EXPECT_EQ(engine::EaseIn::easeOut(2.0f), 1.0f);
    // Past half way in the first quarter of the time, little left in the last.
    EXPECT_GT(engine::EaseIn::easeOut(0.25f), 0.5f);
    EXPECT_GT(engine::EaseIn::easeOut(0.75f), 0.98f);
}
