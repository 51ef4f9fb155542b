/*
 * Builds the statistics pop-up on a canvas: a page name between two arrows, a banded table of
 * figures, and two sets of controls that share the bottom of the plate. The StatisticsPopUp
 * component sits on the pop-up's root and receives references to the parts that change. Buttons
 * reach it through a reference to itself, after a click sound. The table's length and order are
 * fixed at build time by statisticsRows, and the value labels are stored in that same order.
 */
#include "scenes/statistics_popup_builder.h"

#include <string>
#include <vector>

#include "engine/keyboard.h"
#include "engine/ui.h"
#include "menu/select_game_buttons.h"
#include "menu/statistics_pop_up.h"
#include "menu/statistics_text.h"
#include "scenes/menu_popups.h"
#include "scenes/layout.h"
#include "scenes/palette.h"
#include "scenes/ui_widgets.h"

namespace quartet::scenes::menu_ui {
namespace {

using engine::Vec2;

// --- layout, canvas units: taller than the other pop-ups, for twelve lines
// that stay readable on a phone ---
constexpr Vec2 kSize{960.0f, 1840.0f};
// Heights count from the plate's middle, upward positive. The plate reaches 920 either way, and
// its lines run from 630 down to -660.
constexpr float kPageLine = 630.0f;
// The name reaches 220 units to each side and the arrows are centred at 344, which leaves 124
// units for the inner half of an arrow.
constexpr Vec2 kPageNameSize{440.0f, 100.0f};
constexpr float kPageNameFont = 60.0f;
// The carousel's arrows inside the plate, a finger wide and tall even on a
// phone held on its side (where 1920 units are 390 CSS pixels).
constexpr float kArrowX = 344.0f;
constexpr Vec2 kArrowSize{layout::ui::kTouchSize, layout::ui::kTouchSize};
constexpr float kArrowFont = 90.0f;

// With twelve rows the last one lies at 480 - 11 * 64 = -224, still above the Reset button at -400
// and the question at -380. Adding rows or widening the pitch uses up that gap.
constexpr float kFirstRow = 480.0f;
constexpr float kRowPitch = 64.0f;
constexpr float kRowFont = 44.0f;
constexpr float kRowEdge = 390.0f;  // labels start and values end this far from the middle
constexpr Vec2 kLabelSize{520.0f, 60.0f};
constexpr Vec2 kValueSize{300.0f, 60.0f};
// A band reaches 430 units from the middle, 40 past the text edges, and its height of 60 leaves 4
// units between neighbouring rows.
constexpr Vec2 kBandSize{860.0f, 60.0f};

constexpr float kResetLine = -400.0f;
constexpr float kCloseLine = -660.0f;
constexpr Vec2 kWideButtonSize{600.0f, layout::ui::kTouchSize};
// Centred 160 units from the middle, each half button spans 15 to 305, so the pair has a gap of 30
// and is about as wide as one wide button.
constexpr Vec2 kHalfButtonSize{290.0f, layout::ui::kTouchSize};
constexpr float kHalfPitch = 160.0f;
constexpr float kButtonFont = 52.0f;
constexpr float kResetFont = 46.0f;
constexpr float kQuestionLine = -380.0f;
constexpr float kQuestionNoteLine = -450.0f;
constexpr Vec2 kQuestionSize{880.0f, 60.0f};
constexpr float kQuestionFont = 42.0f;
constexpr float kQuestionNoteFont = 34.0f;

// Both orders are relative to the pop-up's own, so text and bands lie one step above it and
// controls two.
constexpr int kTextOrder = kPopUpOrder + 1;
constexpr int kControlOrder = kPopUpOrder + 2;

// --- the player's words ---
constexpr const char* kTitle = "Statistics";
constexpr const char* kResetText = "Reset statistics";
constexpr const char* kQuestion = "Reset the statistics of every mode?";
constexpr const char* kQuestionNote = "Best times are kept.";

}  // namespace

engine::ComponentRef<StatisticsPopUp> buildStatisticsPopUp(engine::Scene& scene, engine::GameObject& canvas,
                                                           const engine::ComponentRef<SelectGameButtons>& carousel,
                                                           const engine::ComponentRef<AudioManager>& audio) {
    engine::GameObject& root = popUp(scene, canvas, "Statistics PopUp", kTitle, kSize);
    auto& board = root.add<StatisticsPopUp>();
    const engine::ComponentRef<StatisticsPopUp> self(board);
    // Makes a button's callback pair: the click, then the given StatisticsPopUp method. The inner
    // lambda copies self and step because it outlives this function, and it does nothing once the
    // component is gone.
    auto act = [&](void (StatisticsPopUp::*step)()) {
        return std::vector<std::function<void()>>{Click(audio), [self, step] {
                                                      if (self) (self.get()->*step)();
                                                  }};
    };

    board.popUp = root.ref();
    board.carousel = carousel;
    board.pageName = widgets::label(scene, "Statistics Page", &root, {0.0f, kPageLine}, kPageNameSize, "", kPageNameFont,
                                    palette::kText, kTextOrder);
    auto& left = widgets::button(scene, "Statistics Left", &root, {-kArrowX, kPageLine}, kArrowSize, "\u25C0",
                                 kArrowFont, palette::kButton, act(&StatisticsPopUp::Left), kControlOrder);
    auto& right = widgets::button(scene, "Statistics Right", &root, {kArrowX, kPageLine}, kArrowSize, "\u25B6",
                                  kArrowFont, palette::kButton, act(&StatisticsPopUp::Right), kControlOrder);
    left.gameObject().add<engine::KeyShortcut>(std::vector<engine::Key>{engine::Key::Left});
    right.gameObject().add<engine::KeyShortcut>(std::vector<engine::Key>{engine::Key::Right});
    board.leftArrow = left.gameObject().ref();
    board.rightArrow = right.gameObject().ref();

    // One line per figure: its name from the left edge, its value to the right one.
    const std::vector<StatisticsRow> rows = statisticsRows({});
    float y = kFirstRow;
    // Position and index advance together: row 0 is at 480, row 1 at 416, row 2 at 352.
    for (std::size_t i = 0; i < rows.size(); ++i, y -= kRowPitch) {
        const std::string n = std::to_string(i);
        // Even rows get a band, starting with the first. It is created before the row's labels,
        // which have the same draw order.
        if (i % 2 == 0)
            widgets::panel(scene, "Statistics Band " + n, &root, {0.0f, y}, kBandSize, palette::kPlateBand, 12.0f, kTextOrder);
        // Labels are placed by their centre, so half the width is added to the left edge: -390 +
        // 260 = -130. The value mirrors this from the right edge: 390 - 150 = 240.
        auto& name = widgets::label(scene, "Statistics Label " + n, &root, {-kRowEdge + kLabelSize.x * 0.5f, y},
                                    kLabelSize, rows[i].label, kRowFont, palette::kQuietText, kTextOrder);
        name.align = engine::TextAlign::Left;
        auto& value = widgets::label(scene, "Statistics Value " + n, &root, {kRowEdge - kValueSize.x * 0.5f, y},
                                     kValueSize, rows[i].value, kRowFont, palette::kText, kTextOrder);
        value.align = engine::TextAlign::Right;
        // Index i here is row i of statisticsRows, so whatever refreshes the figures must keep
        // that order. The name labels are not stored.
        board.values.push_back(value);
    }

    // Reset and Close; the question takes their place once Reset is pressed.
    engine::GameObject& controls = widgets::group(scene, "Statistics Controls", &root, {}, kSize);
    // This press only leads to the question; the erasing step is bound to the confirmation's own
    // Reset button.
    widgets::button(scene, "Reset Statistics", &controls, {0.0f, kResetLine}, kWideButtonSize, kResetText, kResetFont,
                    palette::kButton, act(&StatisticsPopUp::AskReset), kControlOrder);
    widgets::button(scene, "Close Statistics", &controls, {0.0f, kCloseLine}, kWideButtonSize, "Close", kButtonFont,
                    palette::kButton, act(&StatisticsPopUp::Close), kControlOrder)
        .gameObject()
        .add<engine::KeyShortcut>(std::vector<engine::Key>{engine::Key::Escape, engine::Key::Enter, engine::Key::Space});

    // Both groups have buttons on the closing line and bind the same three keys, so just one group
    // may be active at a time.
    engine::GameObject& confirmation = widgets::group(scene, "Statistics Confirmation", &root, {}, kSize);
    widgets::label(scene, "Reset Question", &confirmation, {0.0f, kQuestionLine}, kQuestionSize, kQuestion,
                   kQuestionFont, palette::kText, kTextOrder);
    widgets::label(scene, "Reset Question Note", &confirmation, {0.0f, kQuestionNoteLine}, kQuestionSize,
                   kQuestionNote, kQuestionNoteFont, palette::kQuietText, kTextOrder);
    widgets::button(scene, "Confirm Reset", &confirmation, {-kHalfPitch, kCloseLine}, kHalfButtonSize, "Reset",
                    kButtonFont, palette::kExit, act(&StatisticsPopUp::ConfirmReset), kControlOrder);
    // Escape, Enter and Space keep the figures: erasing them takes the Reset control itself.
    widgets::button(scene, "Keep Statistics", &confirmation, {kHalfPitch, kCloseLine}, kHalfButtonSize, "Keep",
                    kButtonFont, palette::kButton, act(&StatisticsPopUp::KeepFigures), kControlOrder)
        .gameObject()
        .add<engine::KeyShortcut>(std::vector<engine::Key>{engine::Key::Escape, engine::Key::Enter, engine::Key::Space});
    // The pop-up starts with Reset and Close in place; the component gets both groups so that it
    // can swap them.
    confirmation.setActive(false);
    board.controls = controls.ref();
    board.confirmation = confirmation.ref();
    return self;
}

}  // namespace quartet::scenes::menu_ui
