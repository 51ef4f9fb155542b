#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/areas.h"
#include "engine/color_tags.h"
#include "engine/headless/harness.h"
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

TextRun plain(std::string text) { return TextRun{std::move(text), std::nullopt}; }
TextRun tinted(std::string text, Color color) { return TextRun{std::move(text), color}; }

TEST(engine_ui, ColourTagsSplitTextIntoRuns) {
    struct Case {
        const char* text;
        Runs runs;
    };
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
    engine::Button* button = nullptr;
    int taps = 0;

    ButtonScene() {
        h.build([&](Scene& s) {
            engine_test::addMainCamera(s);
            GameObject& o = s.create("Play");
            o.add<engine::CanvasItem>(Vec2{200.0f, 100.0f});
            o.add<engine::PointerArea>(engine::Shape2D::box(200.0f, 100.0f));
            button = &o.add<engine::Button>();
            button->bind([this] { ++taps; });
        });
        h.frame();
    }
};

TEST(engine_ui, ButtonTapRunsOnlyWhenInteractableAndReleasedOverIt) {
    const Vec2 on{540.0f, 960.0f};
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
        ButtonScene t;
        t.button->interactable = c.interactable;
        t.h.pressAtScreen(c.pressAt);
        t.h.releaseAtScreen(c.releaseAt);
        EXPECT_EQ(t.taps, c.taps);
    }
}

TEST(engine_ui, ButtonDraggedOffAndBackStillTaps) {
    ButtonScene t;
    t.h.pressOn(t.h.object("Play"));
    t.h.moveToScreen({540.0f, 1500.0f});
    t.h.releaseOn(t.h.object("Play"));
    EXPECT_EQ(t.taps, 1);
}

TEST(engine_ui, ButtonHiddenWhileHeldDoesNotTap) {
    ButtonScene t;
    t.h.pressOn(t.h.object("Play"));
    t.h.object("Play").setActive(false);
    t.h.releaseAtScreen({540.0f, 960.0f});
    EXPECT_EQ(t.taps, 0);
}

TEST(engine_ui, ButtonRunsBoundOperationsInOrderAndSurvivesOneThatDestroysIt) {
    ButtonScene t;
    std::vector<int> order;
    t.button->bind([&] { order.push_back(2); });
    t.button->bind([&] { t.h.scene().destroy(t.h.object("Play")); });
    t.button->bind([&] { order.push_back(3); });
    t.h.tap(t.h.object("Play"));
    EXPECT_EQ(t.taps, 1);
    EXPECT_EQ(order, (std::vector<int>{2, 3}));
    EXPECT_EQ(t.h.scene().find("Play"), nullptr);
}

}  // namespace
