/*
 * Adds the round's counters, tool buttons, result rows and hint marks to an already built game
 * scene, and hands references to them to one RoundTools component. That component is created
 * before the helpers run, because they fill its fields and the button callbacks need a reference
 * to it. Presses travel through Controls, whose references are tested at the moment of the press,
 * so a missing target is passed over. While building the result cards, the helpers also gather the
 * Play again buttons and video notes in a RewardedEntry. Two callbacks stored on RoundTools later
 * connect that entry, and the thirty-second round, to ADS.
 */
#include "scenes/round_tools_builder.h"

#include <string>
#include <vector>

#include "build_settings.h"
#include "engine/keyboard.h"
#include "engine/visuals.h"
#include "game/game_play.h"
#include "game/object_names.h"
#include "game/round_tools.h"
#include "game/timer.h"
#include "menu/buttons.h"
#include "menu/the_play_buttons.h"
#include "platform/ads.h"
#include "scenes/layout.h"
#include "scenes/palette.h"
#include "scenes/ui_widgets.h"
#include "services/audio_manager.h"

namespace quartet::scenes {
namespace {

namespace ui = layout::ui;
using engine::Key;

// The player's words.
constexpr const char* kUndoGlyph = "\u21B6";  // an arrow turning back
constexpr const char* kHintGlyph = "?";
constexpr const char* kRestart = "Restart";
constexpr const char* kPlayAgain = "Play again";
constexpr const char* kHome = "Home";
constexpr const char* kRewardReady = "Watch a short video to play 30 seconds again";
constexpr const char* kRewardMissing = "30-second round: no video available now";

// The result cards add 3 to both of these orders, giving 4 for text and 5 for buttons, so buttons
// keep their place above text there as well.
constexpr int kTextOrder = 1;
constexpr int kButtonOrder = 2;
constexpr int kPausedButtonOrder = 7;  // over the pause panel's plate
// The hint's marks, over the balls.
constexpr int kHintDrawOrder = layout::kBallDrawOrder + 2;
// The route is at most every place of the board.
constexpr int kRouteMarks = 25;
// The ring is 28 units wider than a ball, so it stands 14 units outside the ball on each side and
// does not cover it.
constexpr float kHintRingSize = layout::kBallDiameter + 28.0f;
constexpr float kRouteMarkSize = 64.0f;

// The key list is taken by value and moved into the component, so callers can pass a braced list.
// The shortcut is added to the button's own object.
void addKeys(engine::Button& button, std::vector<Key> keys) {
    button.gameObject().add<engine::KeyShortcut>(std::move(keys));
}

// Callbacks capture this bundle by value. They outlive buildRoundTools, so capturing its local
// copy by reference would leave them dangling.
struct Controls {
    engine::ComponentRef<AudioManager> sound;
    engine::ComponentRef<RoundTools> tools;
    // Empty when the scene has no Buttons component; Home then plays its click and does nothing
    // more.
    engine::ComponentRef<Buttons> buttons;
};

// What the thirty-second limit's Play again needs: one button and two notes
// on each result.
struct RewardedEntry {
    // Filled in card order, won before lost, and shorter when a card is absent. The two note lists
    // grow in the same order, so one index means the same card in all three.
    std::vector<engine::ComponentRef<engine::Button>> buttons;
    std::vector<engine::ObjectRef> ready;    // shown while a video is ready
    std::vector<engine::ObjectRef> missing;  // shown while none is
};

// The texts given here are only starting values; RoundTools keeps the references through which the
// labels can be changed.
void buildCounts(engine::Scene& scene, engine::GameObject& canvas, RoundTools& tools) {
    tools.movesText = widgets::label(scene, "Moves Text", &canvas, ui::kMovesText, ui::kCountSize, "Moves 0",
                                     ui::kCountFont, palette::kText, kTextOrder);
    tools.hintsText = widgets::label(scene, "Hints Text", &canvas, ui::kHintsText, ui::kCountSize, "Hints 0",
                                     ui::kCountFont, palette::kQuietText, kTextOrder);
    // The right column reads from its edge.
    tools.movesText->align = engine::TextAlign::Right;
    tools.hintsText->align = engine::TextAlign::Right;
}

// Each button runs two callbacks, the click sound first and then the action, and each tests its
// own reference. Undo and Hint therefore still work without an AudioManager.
void buildToolButtons(engine::Scene& scene, engine::GameObject& canvas, RoundTools& tools, const Controls& c) {
    auto& undo = widgets::button(scene, "Undo Button", &canvas, ui::kUndoButton, ui::kCornerButtonSize, kUndoGlyph,
                                 ui::kGlyphFont, palette::kButton,
                                 {[c] { if (c.sound) c.sound->PlayClick(); }, [c] { if (c.tools) c.tools->Undo(); }},
                                 kButtonOrder);
    addKeys(undo, {Key::Backspace, engine::letterKey('u'), engine::letterKey('z')});
    auto& hint = widgets::button(scene, "Hint Button", &canvas, ui::kHintButton, ui::kCornerButtonSize, kHintGlyph,
                                 ui::kGlyphFont, palette::kButton,
                                 {[c] { if (c.sound) c.sound->PlayClick(); }, [c] { if (c.tools) c.tools->HintButton(); }},
                                 kButtonOrder);
    addKeys(hint, {engine::letterKey('h')});
    tools.undoButton = undo;
    tools.hintButton = hint;
    // The pause button is looked up, not created, so it has to exist by now. If it is not found,
    // or has no Button component, tools.pauseButton is left unset.
    if (engine::GameObject* pause = scene.find(names::kPauseButton))
        if (auto* button = pause->get<engine::Button>()) tools.pauseButton = *button;
}

// Shared by the pause panel and the lost card, which differ in place, size, font and draw order.
// No key is bound here; the pause panel's caller adds R itself, and the lost card's Restart has
// none.
engine::Button& restartButton(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                              engine::Vec2 at, engine::Vec2 size, float font, const Controls& c, int order) {
    return widgets::button(scene, name, &parent, at, size, kRestart, font, palette::kButton,
                           {[c] { if (c.sound) c.sound->PlayClick(); }, [c] { if (c.tools) c.tools->Restart(); }},
                           order);
}

// The button is returned so that buildResults can record it in the RewardedEntry.
engine::Button& playAgainButton(engine::Scene& scene, const std::string& name, engine::GameObject& parent,
                                engine::Vec2 at, const Controls& c) {
    auto& button = widgets::button(scene, name, &parent, at, ui::kResultButtonSize, kPlayAgain, ui::kResultButtonFont,
                                   palette::kButton,
                                   {[c] { if (c.sound) c.sound->PlayClick(); }, [c] { if (c.tools) c.tools->PlayAgain(); }},
                                   kButtonOrder + 3);
    addKeys(button, {Key::Enter});
    return button;
}

// Unlike the other result buttons, this one goes to the Buttons component and not to RoundTools.
engine::Button& homeButton(engine::Scene& scene, const std::string& name, engine::GameObject& parent, engine::Vec2 at,
                           const Controls& c) {
    return widgets::button(scene, name, &parent, at, ui::kResultButtonSize, kHome, ui::kResultButtonFont,
                           palette::kButton,
                           {[c] { if (c.sound) c.sound->PlayClick(); }, [c] { if (c.buttons) c.buttons->GoToHome(); }},
                           kButtonOrder + 3);
}

// On a result's card (a child, so it shows and hides with the card): card units.
engine::Vec2 onCard(float x, float y) { return {x, y}; }

// The reward notes under a result's buttons: one shows, with the
// thirty-second limit only.
void rewardNotes(engine::Scene& scene, engine::GameObject& message, const std::string& name, RewardedEntry& entry) {
    // Both notes take the same spot on the card, so they must not be active together.
    const engine::Vec2 at = onCard(0.0f, ui::kRewardNoteY);
    entry.ready.push_back(widgets::label(scene, "Play Again Video Ready " + name, &message, at,
                                               ui::kRewardNoteSize, kRewardReady, ui::kRewardNoteFont, palette::kGold,
                                               kTextOrder + 3)
                                    .gameObject()
                                    .ref());
    entry.missing.push_back(widgets::label(scene, "Play Again Video Missing " + name, &message, at,
                                                 ui::kRewardNoteSize, kRewardMissing, ui::kRewardNoteFont,
                                                 palette::kQuietText, kTextOrder + 3)
                                      .gameObject()
                                      .ref());
}

// The two cards are handled independently: an absent card just leaves out its line, its buttons
// and its entries in the RewardedEntry.
void buildResults(engine::Scene& scene, GamePlay& gamePlay, RoundTools& tools, const Controls& c,
                  RewardedEntry& entry) {
    if (engine::GameObject* won = gamePlay.youWinText.get()) {
        tools.resultText = widgets::label(scene, "Result Moves Text", won, onCard(0.0f, ui::kResultLineY),
                                          ui::kResultLineSize, "0 moves", ui::kResultLineFont, palette::kText,
                                          kTextOrder + 3);
        // Two buttons half a pitch either side of the middle have centres one full pitch apart,
        // the same spacing as the three on the lost card.
        const float half = ui::kResultButtonPitch * 0.5f;
        entry.buttons.push_back(
            playAgainButton(scene, "Play Again Won", *won, onCard(-half, ui::kResultButtonsY), c));
        homeButton(scene, "Home Won", *won, onCard(half, ui::kResultButtonsY), c);
        rewardNotes(scene, *won, "Won", entry);
    }
    if (engine::GameObject* lost = gamePlay.youLoseText.get()) {
        // The moves made against the board's par: how near the round came.
        tools.lostResultText = widgets::label(scene, "Result Moves Lost Text", lost, onCard(0.0f, ui::kLostResultLineY),
                                              ui::kResultLineSize, "0 moves", ui::kResultLineFont, palette::kText,
                                              kTextOrder + 3);
        // Three buttons sit at minus one pitch, zero and plus one pitch, which puts Play again in
        // the middle.
        const float pitch = ui::kResultButtonPitch;
        restartButton(scene, "Restart Lost", *lost, onCard(-pitch, ui::kResultButtonsY),
                      ui::kResultButtonSize, ui::kResultButtonFont, c, kButtonOrder + 3);
        entry.buttons.push_back(
            playAgainButton(scene, "Play Again Lost", *lost, onCard(0.0f, ui::kResultButtonsY), c));
        homeButton(scene, "Home Lost", *lost, onCard(pitch, ui::kResultButtonsY), c);
        rewardNotes(scene, *lost, "Lost", entry);
    }
}

// The ring and the whole set of route marks are made once, switched off, and handed over as
// references, so showing a hint needs no new objects.
void buildHintMarks(engine::Scene& scene, RoundTools& tools) {
    engine::GameObject& ring = scene.create("Hint Ball Mark");
    auto& look = ring.add<engine::ShapeVisual>();
    look.kind = engine::ShapeKind::Circle;
    look.size = {kHintRingSize, kHintRingSize};
    // A fully transparent fill leaves just the gold outline, so the ball inside the ring stays
    // visible.
    look.fill = engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    look.outline = palette::kGold;
    look.outlineWidth = 10.0f;
    look.drawOrder = kHintDrawOrder;
    ring.setActive(false);
    tools.hintBallMark = ring.ref();
    for (int i = 0; i < kRouteMarks; ++i) {
        engine::GameObject& mark = scene.create("Hint Route Mark " + std::to_string(i + 1));
        auto& dot = mark.add<engine::ShapeVisual>();
        dot.kind = engine::ShapeKind::Circle;
        dot.size = {kRouteMarkSize, kRouteMarkSize};
        dot.fill = palette::kGold;
        dot.glyph = std::to_string(i + 1);
        dot.glyphColor = palette::kGlyphOnBall;
        dot.drawOrder = kHintDrawOrder;
        mark.setActive(false);
        // Pushed in number order: the mark reading 1 is at index 0 and the one reading 25 at index
        // 24.
        tools.hintRouteMarks.push_back(mark.ref());
    }
}

}  // namespace

// The pause panel and both result cards are read from timer and gamePlay during this call, so
// those references must be set beforehand. Without a Canvas the counters and the Undo and Hint
// buttons are skipped, while the rest is still built.
void buildRoundTools(engine::Scene& scene, GamePlay& gamePlay, Timer& timer, AudioManager& audio, ADS& ads) {
    engine::GameObject* canvas = scene.find("Canvas");
    engine::GameObject* buttonsObject = scene.find("Buttons");
    auto& tools = scene.create("RoundTools").add<RoundTools>();
    tools.gamePlay = gamePlay;
    tools.timer = timer;
    tools.parStateCap = static_cast<std::size_t>(build::kParMaxStates);
    Controls c{audio, tools, buttonsObject ? buttonsObject->get<Buttons>() : nullptr};

    if (canvas) {
        buildCounts(scene, *canvas, tools);
        buildToolButtons(scene, *canvas, tools, c);
    }
    // Restart becomes a child of the paused object, so its position is an offset from that object.
    // It uses the higher draw order to clear the panel's plate.
    if (engine::GameObject* paused = timer.PausedText.get()) {
        auto& restart = restartButton(scene, "Restart Button", *paused, ui::kRestartButtonOffset, ui::kRestartButtonSize,
                                      ui::kButtonFont, c, kPausedButtonOrder);
        addKeys(restart, {engine::letterKey('r')});
    }
    RewardedEntry entry;
    buildResults(scene, gamePlay, tools, c, entry);
    buildHintMarks(scene, tools);

    // The rewarded entry of the thirty-second limit, as the menu's play panel has it.
    auto& panel = scene.create("Play Again Entry").add<ThePlayButtons>();
    // The entry carries the build index of the scene being built, not one picked in a menu.
    panel.scene = scene.buildIndex();
    const engine::ComponentRef<ThePlayButtons> panelRef(panel);
    const engine::ComponentRef<ADS> adsRef(ads);
    // Component references are captured in place of the C++ references, so a call made after
    // either component is gone does nothing. The thirty-second round is asked for at call time,
    // not here.
    tools.rewardedPlayAgain = [adsRef, panelRef] {
        if (adsRef && panelRef) adsRef->ShowRevardedAd(panelRef->thirtySecondRound());
    };
    // Both kinds of note start hidden, so a card shows neither until the ADS step has been given
    // them.
    for (const engine::ObjectRef& note : entry.ready) note->setActive(false);
    for (const engine::ObjectRef& note : entry.missing) note->setActive(false);
    // The menu's four entries, here the results' buttons and notes: the ADS
    // frame step switches them by the video's readiness.
    tools.offerRewardedEntry = [adsRef, entry] {
        // The test for an empty button list also protects the modulo below from dividing by zero.
        if (!adsRef || entry.buttons.empty()) return;
        // Buttons repeat until each slot is filled: with two buttons and four slots the result is
        // won, lost, won, lost.
        for (std::size_t i = 0; i < adsRef->pro.size(); ++i) adsRef->pro[i] = entry.buttons[i % entry.buttons.size()];
        // Notes are not repeated; copying stops at the shorter list. With two notes and four
        // slots, slots 0 and 1 are replaced and slots 2 and 3 keep what they held.
        for (std::size_t i = 0; i < entry.ready.size() && i < adsRef->proPlay.size(); ++i) adsRef->proPlay[i] = entry.ready[i];
        for (std::size_t i = 0; i < entry.missing.size() && i < adsRef->proWithoutConection.size(); ++i)
            adsRef->proWithoutConection[i] = entry.missing[i];
    };
}

}  // namespace quartet::scenes
