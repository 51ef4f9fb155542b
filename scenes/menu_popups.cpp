#include "scenes/menu_popups.h"

#include <string>

#include "build_settings.h"
#include "menu/motion_switch.h"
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
#include "scenes/palette.h"
#include "scenes/statistics_popup_builder.h"
#include "scenes/ui_widgets.h"
#include "services/audio_manager.h"

namespace quartet::scenes::menu_ui {
namespace {

using engine::Vec2;

// --- layout, canvas units ---
constexpr Vec2 kMainRow{0.0f, -840.0f};
constexpr Vec2 kMainRowSize{1080.0f, 130.0f};
constexpr float kMainPitch = 176.0f;
constexpr Vec2 kMainButtonSize{168.0f, 132.0f};
constexpr float kMainFont = 36.0f;
constexpr int kMainSlots = 6;
constexpr Vec2 kBrand{0.0f, -690.0f};
constexpr Vec2 kBrandSize{360.0f, 132.0f};
constexpr float kBrandFont = 40.0f;
// The badge swells by 0.15 and back in about two seconds at 60 frames a second.
constexpr float kPulseStep = 0.0025f;

constexpr Vec2 kPopUpSize{860.0f, 980.0f};
constexpr float kPopUpTitleBelowTop = 110.0f;
constexpr Vec2 kPopUpTitleSize{700.0f, 110.0f};
constexpr float kPopUpTitleFont = 84.0f;
constexpr Vec2 kPopUpButtonSize{560.0f, 120.0f};
constexpr float kPopUpButtonFont = 52.0f;
constexpr Vec2 kClose{0.0f, -390.0f};
// A pop-up grows in over this long; its controls work from the start.
constexpr float kEaseSeconds = 0.15f;

// Escape, Enter and Space close a pop-up (Tab reaches its other buttons).
const std::vector<engine::Key> kCloseKeys = {engine::Key::Escape, engine::Key::Enter, engine::Key::Space};

// --- the player's words ---
constexpr const char* kShareTitle = "Quartet";
constexpr const char* kShareText = "Four groups, sixteen balls, one clock. Can you beat my time?";

Vec2 mainSlot(int slot) { return {(slot - (kMainSlots - 1) * 0.5f) * kMainPitch, 0.0f}; }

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
    auto& shareButton = widgets::button(scene, "Share Button", &row, mainSlot(3), kMainButtonSize, "Share", kMainFont,
                                        palette::kButton, {Click(audio), [s] {
                                            if (s) s->ShareButton();
                                        }});
    auto& rate = widgets::button(scene, "Rate Button", &row, mainSlot(4), kMainButtonSize, "Rate", kMainFont,
                                 palette::kButton, {Click(audio), [b] {
                                     if (b) b->RateTheGame();
                                 }});
    auto& exit = widgets::button(scene, "Exit Button", &row, mainSlot(5), kMainButtonSize, "Exit", kMainFont, palette::kExit,
                                 {Click(audio), [b] {
                                     if (b) b->ExitButton();
                                 }});
    // A web page cannot close itself: no Exit button where quitting is impossible.
    if (!scene.engine().platform().canQuit()) exit.gameObject().setActive(false);

    // The maker's badge, pulsing.
    auto& brand = widgets::button(scene, "Maker Badge", &row, {kBrand.x, kBrand.y - kMainRow.y}, kBrandSize,
                                  "More games", kBrandFont, palette::kButton, {Click(audio), [g] {
                                      if (g) g->Kestrova();
                                  }});
    auto& pulse = brand.gameObject().add<KestrovaAnimation>();
    pulse.sizeSpeed1 = kPulseStep;
    pulse.sizeSpeed2 = kPulseStep;

    // Settings.
    engine::GameObject& settingsPopUp = popUp(scene, canvas, "Settings PopUp", "Settings", kPopUpSize);
    const engine::ObjectRef settingsRef = settingsPopUp.ref();
    widgets::button(scene, "Info Button", &settingsPopUp, {0.0f, 240.0f}, kPopUpButtonSize, "How to play",
                    kPopUpButtonFont, palette::kButton, {Click(audio), [p] {
                        if (p) p->ActivateInfoPopUp(true);
                    }},
                    kPopUpOrder + 2);
    widgets::button(scene, "Privacy Button", &settingsPopUp, {0.0f, 100.0f}, kPopUpButtonSize, "Privacy",
                    kPopUpButtonFont, palette::kButton, {Click(audio), [g] {
                        if (g) g->Privacy();
                    }},
                    kPopUpOrder + 2);
    widgets::button(scene, "Maker Button", &settingsPopUp, {0.0f, -40.0f}, kPopUpButtonSize, "More games",
                    kPopUpButtonFont, palette::kButton, {Click(audio), [g] {
                        if (g) g->Kestrova();
                    }},
                    kPopUpOrder + 2);
    auto& motion = widgets::button(scene, "Motion Button", &settingsPopUp, {0.0f, -180.0f}, kPopUpButtonSize,
                                   MotionSwitch::kFull, kPopUpButtonFont, palette::kButton, {Click(audio)},
                                   kPopUpOrder + 2);
    // On an object of its own: the pop-up starts hidden, and the menu's
    // moving parts must know the choice from the first frame.
    auto& motionSwitch = scene.create("Motion Switch").add<MotionSwitch>();
    motionSwitch.caption = engine::ComponentRef<engine::TextLabel>(motion.gameObject().get<engine::TextLabel>());
    motion.bind([toggle = engine::ComponentRef<MotionSwitch>(motionSwitch)] {
        if (toggle) toggle->Toggle();
    });
    widgets::button(scene, "Close Settings", &settingsPopUp, kClose, kPopUpButtonSize, "Close", kPopUpButtonFont,
                    palette::kButton, {Click(audio), [p, settingsRef] {
                        if (p && settingsRef) p->ExitPopUp(*settingsRef);
                    }},
                    kPopUpOrder + 2)
        .gameObject()
        .add<engine::KeyShortcut>(kCloseKeys);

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
    made.row = row.ref();
    made.rowItems = {sound.gameObject().ref(), settings.gameObject().ref(),
                     statistics.gameObject().ref(), shareButton.gameObject().ref(),
                     rate.gameObject().ref(), exit.gameObject().ref()};
    made.rowPitch = kMainPitch;
    return made;
}

}  // namespace quartet::scenes::menu_ui
