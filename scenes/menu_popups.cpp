#include "scenes/menu_popups.h"

#include <string>

#include "build_settings.h"
#include "menu/motion_switch.h"
#include "menu/sound_switch.h"
#include "engine/areas.h"
#include "engine/ease_in.h"
#include "engine/engine.h"
#include "engine/keyboard.h"
#include "engine/row_layout.h"
#include "engine/visuals.h"
#include "menu/buttons.h"
#include "menu/go_to.h"
#include "menu/kestrova_animation.h"
#include "menu/pop_ups.h"
#include "menu/select_game_buttons.h"
#include "menu/share.h"
#include "menu/statistics_pop_up.h"
#include "scenes/how_to_builder.h"
#include "scenes/layout.h"
#include "scenes/palette.h"
#include "scenes/statistics_popup_builder.h"
#include "scenes/ui_widgets.h"
#include "services/audio_manager.h"

namespace quartet::scenes::menu_ui {
namespace {

using engine::Vec2;

// --- layout, canvas units ---
// Every control is a finger wide and tall even on a phone held on its side,
// where the whole 1920-unit height is 390 CSS pixels.
constexpr float kFinger = layout::ui::kTouchSize;
// The main row: four square buttons, the pulsing maker badge last; the
// badge swells by 0.15 and still keeps clear of its neighbour.
constexpr Vec2 kMainRow{0.0f, -824.0f};
constexpr Vec2 kMainRowSize{1080.0f, kFinger};
constexpr float kMainPitch = 248.0f;
constexpr Vec2 kMainButtonSize{kFinger, kFinger};
constexpr float kMainFont = 36.0f;
constexpr int kMainSlots = 4;
constexpr float kBrandFont = 36.0f;
// The badge swells by 0.15 and back in about two seconds at 60 frames a second.
constexpr float kPulseStep = 0.0025f;

constexpr float kPopUpTitleBelowTop = 110.0f;
constexpr Vec2 kPopUpTitleSize{700.0f, 110.0f};
constexpr float kPopUpTitleFont = 84.0f;
// Settings: How to play on its own, then two columns of controls in four
// rows; a row whose one control is hidden (Rate offline, Exit where the
// platform cannot quit) centres the other.
constexpr Vec2 kSettingsSize{1040.0f, 1680.0f};  // over the carousel arrows behind it
constexpr float kSettingsTop = 500.0f;
constexpr float kSettingsRowPitch = 256.0f;
constexpr float kSettingsColumnPitch = 468.0f;
constexpr Vec2 kSettingsButtonSize{444.0f, kFinger};
constexpr float kSettingsFont = 44.0f;
// A pop-up grows in over this long; its controls work from the start.
constexpr float kEaseSeconds = 0.15f;

// Escape, Enter and Space close a pop-up (Tab reaches its other buttons).
const std::vector<engine::Key> kCloseKeys = {engine::Key::Escape, engine::Key::Enter, engine::Key::Space};

// --- the player's words ---
constexpr const char* kShareTitle = "Quartet";
constexpr const char* kShareText = "Four groups, sixteen balls, one clock. Can you beat my time?";

Vec2 mainSlot(int slot) { return {(slot - (kMainSlots - 1) * 0.5f) * kMainPitch, 0.0f}; }
// Row `row` of the settings, from the top; column -1 left, 1 right.
Vec2 settingsSlot(int row, int column) {
    return {column * kSettingsColumnPitch * 0.5f, kSettingsTop - row * kSettingsRowPitch};
}
// A row of the settings, for the controls that may be hidden in it.
engine::GameObject& settingsRow(engine::Scene& scene, engine::GameObject& popUp, const std::string& name, int row) {
    return widgets::group(scene, name, &popUp, settingsSlot(row, 0), {kSettingsSize.x, kFinger});
}

}  // namespace

// The veil swallows every tap meant for what lies behind the pop-up,
// controls beside the plate included. Each time the pop-up opens it grows
// in over the veil, which fades up and keeps the whole menu covered.
engine::GameObject& popUp(engine::Scene& scene, engine::GameObject& canvas, const std::string& name,
                          const std::string& title, Vec2 size) {
    engine::GameObject& root = widgets::group(scene, name, &canvas, {}, size);
    constexpr Vec2 kWhole{engine::kCanvasWidth, engine::kCanvasHeight};
    auto& veil = widgets::panel(scene, name + " Veil", &root, {}, kWhole, palette::kVeil, 0.0f, kPopUpOrder - 1);
    veil.gameObject().add<engine::PointerArea>(engine::Shape2D::box(kWhole.x, kWhole.y));
    widgets::panel(scene, name + " Plate", &root, {}, size, palette::kPopUpPlate, 48.0f, kPopUpOrder);
    widgets::label(scene, name + " Title", &root, {0.0f, size.y * 0.5f - kPopUpTitleBelowTop}, kPopUpTitleSize, title, kPopUpTitleFont, palette::kGold,
                   kPopUpOrder + 1);
    auto& ease = root.add<engine::EaseIn>();
    ease.card = root.ref();
    ease.steady = {veil.gameObject().ref()};
    ease.fades = {veil};
    ease.seconds = kEaseSeconds;
    root.setActive(false);
    return root;
}

std::function<void()> Click(const engine::ComponentRef<AudioManager>& audio) {
    return [audio] {
        if (audio) audio->PlayClick();
    };
}

MenuControls buildControls(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& logo,
                           engine::GameObject& games, const engine::ComponentRef<AudioManager>& audio) {
    auto& buttons = scene.create("Buttons").add<Buttons>();
    auto& popUps = scene.create("PopUps").add<PopUps>();
    auto& links = scene.create("GoTo").add<GoTo>();
    auto& share = scene.create("Share").add<Share>();
    share.title = kShareTitle;
    share.content = std::string(kShareText) + " " + build::kRateUrl;
    const engine::ComponentRef<Buttons> b(buttons);
    const engine::ComponentRef<PopUps> p(popUps);
    const engine::ComponentRef<GoTo> g(links);
    const engine::ComponentRef<Share> s(share);

    // The main row.
    engine::GameObject& row = widgets::group(scene, "Main Buttons", &canvas, kMainRow, kMainRowSize);
    auto& sound = widgets::button(scene, "Sound Button", &row, mainSlot(0), kMainButtonSize, "", kMainFont,
                                  palette::kButton, {Click(audio), [b] {
                                      if (b) b->Sounds();
                                  }});
    auto& on = widgets::label(scene, "Sound On", &sound.gameObject(), {}, kMainButtonSize, "Sound \u266A", kMainFont,
                              palette::kText, 3);
    auto& off = widgets::label(scene, "Sound Off", &sound.gameObject(), {}, kMainButtonSize, "Muted", kMainFont,
                               palette::kText, 3);
    off.gameObject().setActive(false);
    sound.gameObject().add<engine::KeyShortcut>(std::vector<engine::Key>{engine::letterKey('m')});
    buttons.SoundOn = on.gameObject().ref();
    buttons.SoundOff = off.gameObject().ref();

    auto& settings = widgets::button(scene, "Settings Button", &row, mainSlot(1), kMainButtonSize, "Settings",
                                     kMainFont, palette::kButton, {Click(audio), [p] {
                                         if (p) p->ActivateSettingsPopUp();
                                     }});
    const engine::ComponentRef<StatisticsPopUp> figures =
        buildStatisticsPopUp(scene, canvas, engine::ComponentRef<SelectGameButtons>(games.get<SelectGameButtons>()), audio);
    auto& statistics = widgets::button(scene, "Statistics Button", &row, mainSlot(2), kMainButtonSize, "Stats",
                                       kMainFont, palette::kButton, {Click(audio), [figures] {
                                           if (figures) figures->Open();
                                       }});
    // The maker's badge, pulsing, closes the row.
    // On two lines: on one, the caption would touch the square's edges.
    auto& brand = widgets::button(scene, "Maker Badge", &row, mainSlot(3), kMainButtonSize, "More\ngames", kBrandFont,
                                  palette::kButton, {Click(audio), [g] {
                                      if (g) g->Kestrova();
                                  }});
    auto& pulse = brand.gameObject().add<KestrovaAnimation>();
    pulse.sizeSpeed1 = kPulseStep;
    pulse.sizeSpeed2 = kPulseStep;

    // Settings: how to play; the sound and motion switches; share and rate;
    // privacy and the maker's page; exit and close.
    engine::GameObject& settingsPopUp = popUp(scene, canvas, "Settings PopUp", "Settings", kSettingsSize);
    const engine::ObjectRef settingsRef = settingsPopUp.ref();
    const auto settingsButton = [&](const std::string& name, engine::GameObject& parent, Vec2 at,
                                    const std::string& caption, engine::Color colour,
                                    std::vector<std::function<void()>> operations) -> engine::Button& {
        return widgets::button(scene, name, &parent, at, kSettingsButtonSize, caption, kSettingsFont, colour,
                               std::move(operations), kPopUpOrder + 2);
    };
    settingsButton("Info Button", settingsPopUp, settingsSlot(0, 0), "How to play", palette::kButton,
                   {Click(audio), [p] {
                       if (p) p->ActivateInfoPopUp(true);
                   }});
    auto& motion = settingsButton("Motion Button", settingsPopUp, settingsSlot(1, 1), MotionSwitch::kFull,
                                  palette::kButton, {Click(audio)});
    // On an object of its own: the pop-up starts hidden, and the menu's
    // moving parts must know the choice from the first frame.
    auto& motionSwitch = scene.create("Motion Switch").add<MotionSwitch>();
    motionSwitch.caption = engine::ComponentRef<engine::TextLabel>(motion.gameObject().get<engine::TextLabel>());
    motion.bind([toggle = engine::ComponentRef<MotionSwitch>(motionSwitch)] {
        if (toggle) toggle->Toggle();
    });
    auto& soundSwitchButton = settingsButton("Sound Switch Button", settingsPopUp, settingsSlot(1, -1),
                                             SoundSwitch::kOn, palette::kButton, {Click(audio)});
    auto& soundSwitch = scene.create("Sound Switch").add<SoundSwitch>();
    soundSwitch.caption =
        engine::ComponentRef<engine::TextLabel>(soundSwitchButton.gameObject().get<engine::TextLabel>());
    soundSwitch.buttons = b;
    const engine::ComponentRef<SoundSwitch> sw(soundSwitch);
    soundSwitchButton.bind([sw] {
        if (sw) sw->Toggle();
    });
    sound.bind([sw] {
        if (sw) sw->show();
    });

    engine::GameObject& linkRow = settingsRow(scene, settingsPopUp, "Settings Links", 2);
    auto& shareButton = settingsButton("Share Button", linkRow, {-kSettingsColumnPitch * 0.5f, 0.0f}, "Share",
                                       palette::kButton, {Click(audio), [s] {
                                           if (s) s->ShareButton();
                                       }});
    auto& rate = settingsButton("Rate Button", linkRow, {kSettingsColumnPitch * 0.5f, 0.0f}, "Rate", palette::kButton,
                                {Click(audio), [b] {
                                    if (b) b->RateTheGame();
                                }});
    settingsButton("Privacy Button", settingsPopUp, settingsSlot(3, -1), "Privacy", palette::kButton,
                   {Click(audio), [g] {
                       if (g) g->Privacy();
                   }});
    settingsButton("Maker Button", settingsPopUp, settingsSlot(3, 1), "More games", palette::kButton,
                   {Click(audio), [g] {
                       if (g) g->Kestrova();
                   }});

    engine::GameObject& leave = settingsRow(scene, settingsPopUp, "Settings Leave", 4);
    auto& exit = settingsButton("Exit Button", leave, {-kSettingsColumnPitch * 0.5f, 0.0f}, "Exit", palette::kExit,
                                {Click(audio), [b] {
                                    if (b) b->ExitButton();
                                }});
    // A web page cannot close itself: no Exit button where quitting is impossible.
    if (!scene.engine().platform().canQuit()) exit.gameObject().setActive(false);
    auto& close = settingsButton("Close Settings", leave, {kSettingsColumnPitch * 0.5f, 0.0f}, "Close",
                                 palette::kButton, {Click(audio), [p, settingsRef] {
                                     if (p && settingsRef) p->ExitPopUp(*settingsRef);
                                 }});
    close.gameObject().add<engine::KeyShortcut>(kCloseKeys);
    auto& leaveRow = leave.add<engine::RowLayout>();
    leaveRow.items = {exit.gameObject().ref(), close.gameObject().ref()};
    leaveRow.pitch = kSettingsColumnPitch;

    // How to play.
    engine::GameObject& infoPopUp = buildHowToPopUp(scene, canvas, p, audio);

    popUps.LogoText = logo.ref();
    popUps.Games = games.ref();
    popUps.mainButtons = row.ref();
    popUps.settingsMoveSpeed = 0.0f;
    popUps.SettingsPopUp = settingsRef;
    popUps.InfoPopUp = infoPopUp.ref();
    popUps.isSettings = false;

    MenuControls made;
    made.settings = settings;
    made.statistics = statistics;
    made.rate = rate.gameObject().ref();
    made.row = linkRow.ref();
    made.rowItems = {shareButton.gameObject().ref(), rate.gameObject().ref()};
    made.rowPitch = kSettingsColumnPitch;
    return made;
}

}  // namespace quartet::scenes::menu_ui
