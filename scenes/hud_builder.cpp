#include "scenes/hud_builder.h"

#include <string>

#include "engine/areas.h"
#include "engine/keyboard.h"
#include "engine/visuals.h"
#include "game/game_play.h"
#include "game/object_names.h"
#include "game/result_time.h"
#include "game/clock_warning.h"
#include "game/win_burst.h"
#include "game/timer.h"
#include "menu/buttons.h"
#include "scenes/layout.h"
#include "scenes/palette.h"
#include "scenes/ui_widgets.h"
#include "services/audio_manager.h"

namespace quartet::scenes {
namespace {

namespace ui = layout::ui;
using engine::Vec2;

// The player's words.
constexpr const char* kYouWin = "You win!";
constexpr const char* kYouLose = "You lose!";
constexpr const char* kTimesUp = "Time's up!";
constexpr const char* kWellDone = "Well done!";
constexpr const char* kPaused = "Paused";
constexpr const char* kContinue = "Continue";
constexpr const char* kPauseGlyph = "II";
constexpr const char* kHomeGlyph = "\u2302";  // a little house
constexpr const char* kLimitCaption = "Time 2 min";  // rewritten every frame from the stored limit
constexpr const char* kThirtySecondCaption = "Time 30 sec";
constexpr const char* kBestTime = "Best time";
constexpr const char* kBestThirty = "Best 30 sec";
constexpr const char* kNoConnection = "No connection";

// Draw orders on the canvas: plates, then text, then buttons, then the
// round's messages, then the pause panel over everything.
constexpr int kPlateOrder = 0;
constexpr int kTextOrder = 1;
constexpr int kMessageOrder = 3;
constexpr int kPausedOrder = 5;

// A result: an opaque card over the board with its title at the top; the
// round tools add the rest of its lines and buttons. Hidden until the game
// shows it.
struct CardShape {
    float top;
    float bottom;
    float titleY;
};
constexpr CardShape kWonCard{ui::kResultCardSize.y * 0.5f, -ui::kResultCardSize.y * 0.5f, ui::kResultTitleY};
constexpr CardShape kLostCard{ui::kLostCardTop, ui::kLostCardBottom, ui::kLostTitleY};

engine::GameObject& resultCard(engine::Scene& scene, engine::GameObject& canvas, const std::string& name,
                               const std::string& text, engine::Color colour, CardShape shape) {
    engine::GameObject& root = widgets::group(scene, name, &canvas, ui::kMessage, ui::kResultCardSize);
    const Vec2 plate{ui::kResultCardSize.x, shape.top - shape.bottom};
    widgets::panel(scene, name + " Plate", &root, {0.0f, (shape.top + shape.bottom) * 0.5f}, plate,
                   palette::kPopUpPlate, 48.0f, kMessageOrder);
    widgets::label(scene, name + " Label", &root, {0.0f, shape.titleY}, ui::kResultTitleSize, text, ui::kMessageFont,
                   colour, kMessageOrder + 1);
    root.setActive(false);
    return root;
}

// A message of one line on its own plate, hidden until the game shows it.
engine::GameObject& message(engine::Scene& scene, engine::GameObject& canvas, const std::string& name,
                            const std::string& text, engine::Color colour) {
    engine::GameObject& root = widgets::group(scene, name, &canvas, ui::kMessage, ui::kMessageSize);
    widgets::panel(scene, name + " Plate", &root, {}, ui::kMessageSize, palette::kPopUpPlate, 40.0f, kMessageOrder);
    widgets::label(scene, name + " Label", &root, {}, ui::kMessageSize, text, ui::kMessageFont, colour,
                   kMessageOrder + 1);
    root.setActive(false);
    return root;
}

// While the balls are hidden (a pause, a lost connection) a ball may still be
// held: the finger that held it went on pressing. The cover takes the
// pointer over the whole board then, so no cell is entered and the held ball
// cannot be pulled onto a cell whose ball is hidden, which would leave two
// balls on one cell once they show again.
void boardCover(engine::Scene& scene, engine::GameObject& parent, engine::Vec2 parentAt) {
    const engine::Vec2 at{layout::kBoardCentre.x - parentAt.x, layout::kBoardCentre.y - parentAt.y};
    engine::GameObject& cover = widgets::group(scene, parent.name() + " Board Cover", &parent, at, ui::kBoardCoverSize);
    cover.add<engine::PointerArea>(engine::Shape2D::box(ui::kBoardCoverSize.x, ui::kBoardCoverSize.y));
}

void buildClock(engine::Scene& scene, engine::GameObject& canvas, GamePlay& gamePlay, Timer& timer) {
    // The box stays when the round ends and the clock itself hides, so the
    // top bar keeps its shape; "Time's up!" and a won round's time show in it.
    engine::GameObject& box = widgets::group(scene, "Clock Box", &canvas, ui::kClock, ui::kClockFrameSize);
    auto& frame = widgets::panel(scene, "Clock Frame", &box, {}, ui::kClockFrameSize, palette::kClockFrame, 44.0f,
                                 kPlateOrder);
    // The thirty-second round gets a gold frame.
    auto& goldFrame = widgets::panel(scene, "Clock Frame Gold", &box, {}, ui::kClockFrameSize,
                                     palette::kClockFrameGold, 44.0f, kPlateOrder);
    goldFrame.gameObject().setActive(false);
    engine::GameObject& clock = widgets::group(scene, "Clock", &canvas, ui::kClock, ui::kClockFrameSize);
    auto& label = widgets::label(scene, "Clock Label", &clock, {}, ui::kClockFrameSize, "00:00", ui::kClockFont,
                                 palette::kText, kTextOrder);

    auto& timesUp = widgets::label(scene, "Times Up Text", &canvas, ui::kClock, ui::kClockFrameSize, kTimesUp,
                                   ui::kTimesUpFont, palette::kClockWarning, kTextOrder);
    timesUp.gameObject().setActive(false);

    auto& warning = scene.create("Clock Warning").add<ClockWarning>();
    warning.timer = timer;
    warning.figures = label;
    warning.box = box.ref();
    warning.calm = palette::kText;
    warning.warning = palette::kClockWarning;

    timer.TimeText = clock.ref();
    timer.timeText = label;
    timer.timesUpText = timesUp.gameObject().ref();
    gamePlay.timeNo30sec[0] = frame.gameObject().ref();
    gamePlay.time30sec[0] = goldFrame.gameObject().ref();
}

void buildRecords(engine::Scene& scene, engine::GameObject& canvas, GamePlay& gamePlay) {
    engine::GameObject& minutes = widgets::group(scene, "Limit Caption", &canvas, ui::kLimitCaption, ui::kSideTextSize);
    auto& caption = widgets::label(scene, "Limit Caption Text", &minutes, {}, ui::kSideTextSize, kLimitCaption,
                                   ui::kCaptionFont, palette::kQuietText, kTextOrder);
    auto& pro = widgets::label(scene, "Limit Caption Thirty", &canvas, ui::kLimitCaption, ui::kSideTextSize,
                               kThirtySecondCaption, ui::kCaptionFont, palette::kGold, kTextOrder);
    pro.gameObject().setActive(false);

    auto& best = widgets::label(scene, "Record Caption", &canvas, ui::kRecordCaption, ui::kRecordCaptionSize,
                                kBestTime, ui::kCaptionFont, palette::kQuietText, kTextOrder);
    auto& bestThirty = widgets::label(scene, "Record Caption Thirty", &canvas, ui::kRecordCaption,
                                      ui::kRecordCaptionSize, kBestThirty, ui::kCaptionFont, palette::kGold, kTextOrder);
    bestThirty.gameObject().setActive(false);
    auto& record = widgets::label(scene, "Record Text", &canvas, ui::kRecordText, ui::kRecordTextSize, "00:00",
                                  ui::kRecordFont, palette::kText, kTextOrder);
    // The left column reads from its edge.
    for (engine::TextLabel* text : {&caption, &pro, &best, &bestThirty, &record}) text->align = engine::TextAlign::Left;

    // Shown only by a winning round that set a record.
    auto& newRecord = widgets::label(scene, "New Record Text", &canvas, ui::kNewRecord, ui::kNewRecordSize, "",
                                     ui::kNewRecordFont, palette::kText, kMessageOrder + 1);
    newRecord.gameObject().setActive(false);

    gamePlay.TimeMin = caption;
    gamePlay.timeMin = minutes.ref();
    gamePlay.proTimeMin = pro.gameObject().ref();
    gamePlay.timeNo30sec[1] = best.gameObject().ref();
    gamePlay.time30sec[1] = bestThirty.gameObject().ref();
    gamePlay.recordText = record;
    gamePlay.newRecordText = newRecord;
}

void buildPause(engine::Scene& scene, engine::GameObject& canvas, Timer& timer, AudioManager& audio) {
    const engine::ComponentRef<Timer> clock(timer);
    const engine::ComponentRef<AudioManager> sound(audio);
    widgets::button(scene, names::kPauseButton, &canvas, ui::kPauseButton, ui::kCornerButtonSize, kPauseGlyph,
                    ui::kGlyphFont, palette::kButton,
                    {[sound, clock] {
                        // A finished round refuses the pause without a sound.
                        if (!clock || !clock->pausable()) return;
                        if (sound) sound->PlayPauseClick();
                        clock->StopTimer();
                    }})
        .gameObject()
        .add<engine::KeyShortcut>(std::vector<engine::Key>{engine::Key::Escape});

    engine::GameObject& paused = widgets::group(scene, "Paused Text", &canvas, ui::kPausedPanel, ui::kPausedPanelSize);
    // The veil dims the whole board, tiles and frame, so nothing of it shows
    // around the card as if still in play.
    widgets::panel(scene, "Paused Veil", &paused, {}, ui::kBoardCoverSize, palette::kVeil, 0.0f, kPausedOrder);
    widgets::panel(scene, "Paused Plate", &paused, {}, ui::kPausedPanelSize, palette::kPopUpPlate, 48.0f,
                   kPausedOrder + 1);
    widgets::label(scene, "Paused Label", &paused, {0.0f, ui::kPausedTitleY}, {ui::kPausedPanelSize.x, 140.0f},
                   kPaused, ui::kMessageFont, palette::kText, kPausedOrder + 2);
    widgets::button(scene, names::kContinueButton, &paused, ui::kContinueButtonOffset, ui::kContinueButtonSize, kContinue,
                    ui::kButtonFont, palette::kButton,
                    {[sound] { if (sound) sound->PlayPauseClick(); }, [clock] { if (clock) clock->ContinueTimer(); }},
                    kPausedOrder + 2)
        .gameObject()
        .add<engine::KeyShortcut>(std::vector<engine::Key>{engine::Key::Escape, engine::Key::Enter, engine::Key::Space});
    boardCover(scene, paused, ui::kPausedPanel);
    paused.setActive(false);
    timer.PausedText = paused.ref();
}

// Back to the menu; the Buttons behaviour also applies the stored sound
// setting when the scene starts.
void buildHome(engine::Scene& scene, engine::GameObject& canvas, AudioManager& audio) {
    const engine::ComponentRef<Buttons> buttons(scene.create("Buttons").add<Buttons>());
    const engine::ComponentRef<AudioManager> sound(audio);
    widgets::button(scene, names::kHomeButton, &canvas, ui::kHomeButton, ui::kCornerButtonSize, kHomeGlyph,
                    ui::kGlyphFont, palette::kButton,
                    {[sound] { if (sound) sound->PlayClick(); }, [buttons] { if (buttons) buttons->GoToHome(); }});

    // The sound toggle at the end of the tools' row: a note while on, a cross while muted.
    auto& toggle = widgets::button(scene, "Sound Button", &canvas, ui::kSoundButton, ui::kCornerButtonSize, "",
                                   ui::kButtonFont, palette::kButton,
                                   {[sound] { if (sound) sound->PlayClick(); }, [buttons] { if (buttons) buttons->Sounds(); }});
    auto& on = widgets::label(scene, "Sound On", &toggle.gameObject(), {}, ui::kCornerButtonSize, "\u266A",
                              ui::kGlyphFont, palette::kText, 3);
    auto& off = widgets::label(scene, "Sound Off", &toggle.gameObject(), {}, ui::kCornerButtonSize, "\u00D7",
                               ui::kGlyphFont, palette::kQuietText, 3);
    off.gameObject().setActive(false);
    toggle.gameObject().add<engine::KeyShortcut>(std::vector<engine::Key>{engine::letterKey('m')});
    buttons->SoundOn = on.gameObject().ref();
    buttons->SoundOff = off.gameObject().ref();
}

// The won round's time on its card, and in the clock's box as the clock hides.
void buildResultTime(engine::Scene& scene, GamePlay& gamePlay, Timer& timer) {
    engine::GameObject* won = gamePlay.youWinText.get();
    if (!won) return;
    auto& result = scene.create("Result Time").add<ResultTime>();
    result.gamePlay = gamePlay;
    result.timer = timer;
    result.cardText = widgets::label(scene, "Result Time Text", won, {0.0f, ui::kResultTimeY},
                                     {ui::kResultTitleSize.x, 80.0f}, "Time 00:00", ui::kResultTimeFont, palette::kText,
                                     kMessageOrder + 1);
    // The card's children are placed from its centre; the box is in the top bar.
    const Vec2 box{ui::kClock.x - ui::kMessage.x, ui::kClock.y - ui::kMessage.y};
    result.boxText = widgets::label(scene, "Result Clock Text", won, box, ui::kClockFrameSize, "00:00", ui::kClockFont,
                                    palette::kWin, kTextOrder);
}

// The win's burst: small discs in the four ball colours, from the card's title.
void buildWinBurst(engine::Scene& scene, engine::GameObject& canvas, GamePlay& gamePlay) {
    constexpr int kPieces = 24;
    constexpr float kPieceSize = 34.0f;
    constexpr Colors kColours[4] = {Colors::Blue, Colors::Cream, Colors::Yellow, Colors::Orange};
    auto& burst = scene.create("Win Burst").add<WinBurst>();
    burst.gamePlay = gamePlay;
    burst.origin = {ui::kMessage.x, ui::kMessage.y + ui::kResultTitleY};
    for (int i = 0; i < kPieces; ++i) {
        auto& piece = widgets::panel(scene, "Win Burst " + std::to_string(i + 1), &canvas, burst.origin,
                                     {kPieceSize, kPieceSize}, palette::ball(kColours[i % 4]), kPieceSize * 0.5f,
                                     kMessageOrder + 1);
        piece.gameObject().setActive(false);
        burst.pieces.push_back(piece.gameObject().ref());
    }
}

}  // namespace

HudObjects buildHud(engine::Scene& scene, GamePlay& gamePlay, Timer& timer, AudioManager& audio) {
    engine::GameObject& canvas =
        widgets::group(scene, "Canvas", nullptr, {}, {engine::kCanvasWidth, engine::kCanvasHeight});
    buildClock(scene, canvas, gamePlay, timer);
    buildRecords(scene, canvas, gamePlay);

    gamePlay.youWinText = resultCard(scene, canvas, "You Win Text", kYouWin, palette::kWin, kWonCard).ref();
    gamePlay.youLoseText = resultCard(scene, canvas, "You Lose Text", kYouLose, palette::kLose, kLostCard).ref();
    timer.wellDoneText = message(scene, canvas, "Well Done Text", kWellDone, palette::kWin).ref();
    buildResultTime(scene, gamePlay, timer);
    buildWinBurst(scene, canvas, gamePlay);
    HudObjects made;
    engine::GameObject& offline = message(scene, canvas, "No Connection Text", kNoConnection, palette::kQuietText);
    boardCover(scene, offline, ui::kMessage);
    made.offlineMessage = offline.ref();

    auto& banner = widgets::label(scene, "Daily Banner", &canvas, ui::kDailyBanner, ui::kDailyLineSize, "",
                                  ui::kDailyBannerFont, palette::kGold, kTextOrder);
    banner.gameObject().setActive(false);
    made.dailyBanner = banner;
    auto& note = widgets::label(scene, "Daily Note", &canvas, ui::kDailyNote, ui::kDailyLineSize, "",
                                ui::kRewardNoteFont, palette::kQuietText, kMessageOrder + 1);
    note.gameObject().setActive(false);
    made.dailyNote = note;

    buildPause(scene, canvas, timer, audio);
    buildHome(scene, canvas, audio);
    return made;
}

}  // namespace quartet::scenes
