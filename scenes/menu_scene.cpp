#include "scenes/menu_scene.h"

#include <array>
#include <string>

#include "build_settings.h"
#include "engine/areas.h"
#include "engine/camera.h"
#include "engine/keyboard.h"
#include "engine/row_layout.h"
#include "engine/visuals.h"
#include "game/game_modes.h"
#include "game/object_names.h"
#include "menu/best_times_board.h"
#include "menu/buttons.h"
#include "menu/daily_entry.h"
#include "menu/go_to.h"
#include "menu/kestrova_animation.h"
#include "menu/locked_shake.h"
#include "menu/pop_ups.h"
#include "menu/select_game_buttons.h"
#include "menu/share.h"
#include "menu/the_play_buttons.h"
#include "menu/unlock_color.h"
#include "platform/ads.h"
#include "platform/viewport_fit.h"
#include "platform/check_network.h"
#include "scenes/audio_rig.h"
#include "scenes/layout.h"
#include "scenes/logo_mark.h"
#include "scenes/main_camera.h"
#include "scenes/menu_popups.h"
#include "scenes/mode_content.h"
#include "scenes/palette.h"
#include "scenes/ui_widgets.h"
#include "services/audio_manager.h"
#include "services/time_limits.h"

namespace quartet::scenes {
namespace {

using engine::Vec2;
using menu_ui::Click;

// Each caption of the time roulette stays up this long: 15 flips, 1.5 s.
constexpr float kRouletteWait = 0.1f;

// --- layout, canvas units (origin at the centre, y up; see docs/design-notes.md) ---
// Every control is a finger wide and tall even on a phone held on its side,
// where the whole 1920-unit height is 390 CSS pixels.
constexpr float kFinger = layout::ui::kTouchSize;
// The logo: the four-group mark beside the game's name, the tagline under both.
constexpr Vec2 kLogo{0.0f, 830.0f};
constexpr Vec2 kLogoSize{900.0f, 180.0f};
constexpr Vec2 kLogoMark{-280.0f, 0.0f};
constexpr float kLogoMarkSize = 160.0f;
constexpr Vec2 kLogoWord{100.0f, 0.0f};
constexpr Vec2 kLogoWordSize{560.0f, 160.0f};
constexpr float kLogoFont = 132.0f;
constexpr Vec2 kTaglineOffset{0.0f, -118.0f};  // under the logo
constexpr Vec2 kTaglineSize{900.0f, 50.0f};

// A page, from the top: title, rule, the roulette's slot between the arrows,
// Play beside the thirty-second button, the video's note, the best times, the daily
// entry, and on the locked mode its progress.
constexpr Vec2 kGames{0.0f, 0.0f};
constexpr Vec2 kGamesSize{1080.0f, 1300.0f};
constexpr Vec2 kPageTitle{0.0f, 610.0f};
constexpr Vec2 kPageTitleSize{700.0f, 110.0f};
constexpr float kPageTitleFont = 96.0f;
constexpr Vec2 kPageRule{0.0f, 526.0f};
constexpr Vec2 kPageRuleSize{980.0f, 56.0f};
constexpr float kRuleFont = 40.0f;
// The slot: a dark window in a coloured rim, the caption inside it.
constexpr Vec2 kCaption{0.0f, 380.0f};
constexpr Vec2 kCaptionSize{360.0f, 120.0f};
constexpr float kCaptionFont = 96.0f;
constexpr Vec2 kSlotRimSize{408.0f, 156.0f};
constexpr Vec2 kSlotSize{384.0f, 132.0f};
constexpr Vec2 kPlay{-246.0f, 130.0f};
constexpr Vec2 kPlaySize{468.0f, kFinger};
constexpr float kPlayFont = 72.0f;
constexpr Vec2 kPlayPro{246.0f, 130.0f};
constexpr Vec2 kPlayProSize{468.0f, kFinger};
constexpr float kPlayProFont = 48.0f;
constexpr Vec2 kProBadge{0.0f, -24.0f};
constexpr Vec2 kProBadgeSize{900.0f, 50.0f};
constexpr float kBadgeFont = 36.0f;
constexpr Vec2 kArrowLeft{-404.0f, 380.0f};
constexpr Vec2 kArrowRight{404.0f, 380.0f};
constexpr Vec2 kArrowSize{kFinger, kFinger};
constexpr float kArrowFont = 90.0f;
// The best times: a heading over one row of the six limits, on a card.
constexpr Vec2 kBestHeading{0.0f, -100.0f};
constexpr Vec2 kBestHeadingSize{600.0f, 44.0f};
constexpr float kBestRow = -168.0f;
constexpr float kBestColumnPitch = 160.0f;
constexpr Vec2 kBestLimitOffset{0.0f, 22.0f};
constexpr Vec2 kBestTimeOffset{0.0f, -22.0f};
constexpr Vec2 kBestCellSize{150.0f, 44.0f};
constexpr float kBestLimitFont = 36.0f;
constexpr float kBestTimeFont = 48.0f;
constexpr Vec2 kBestCard{0.0f, -150.0f};
constexpr Vec2 kBestCardSize{990.0f, 160.0f};

// The daily entry: its button and share beside each other, the status under them.
constexpr Vec2 kDaily{0.0f, -378.0f};
constexpr Vec2 kDailySize{300.0f, kFinger};
constexpr Vec2 kShareDaily{0.0f, -378.0f};
constexpr float kDailyRowPitch = 330.0f;
constexpr Vec2 kShareDailySize{300.0f, kFinger};
constexpr float kDailyFont = 48.0f;
constexpr float kShareDailyFont = 40.0f;
constexpr Vec2 kDailyStatus{0.0f, -520.0f};
constexpr Vec2 kDailyStatusSize{1000.0f, 44.0f};

// The locked mode: its progress under the daily entry, a lock on its Play.
constexpr Vec2 kUnlock{0.0f, -572.0f};
constexpr Vec2 kUnlockNote{0.0f, 0.0f};
constexpr Vec2 kUnlockNoteSize{860.0f, 50.0f};
constexpr Vec2 kUnlockBar{-40.0f, -52.0f};
constexpr Vec2 kUnlockBarSize{520.0f, 36.0f};
constexpr Vec2 kUnlockPercent{300.0f, -52.0f};
constexpr Vec2 kUnlockPercentSize{140.0f, 50.0f};
constexpr Vec2 kLockOnPlay{-160.0f, 0.0f};  // from Play's centre
constexpr float kLockSize = 64.0f;

constexpr Vec2 kOffline{0.0f, -676.0f};
constexpr Vec2 kOfflineSize{900.0f, 50.0f};

// --- the player's words ---
constexpr const char* kCaptionBeforePlay = "--:--";
constexpr const char* kPlayText = "Play";
constexpr const char* kPlayProText = "30 sec \u25B6 video";
constexpr const char* kDailyText = "Daily";
// Not just "Share": the bottom row's Share passes on the game itself.
constexpr const char* kShareDailyText = "Share result";
constexpr const char* kProReady = "Watch a short video for a 30-second round";
constexpr const char* kProMissing = "30-second round: no video available now";
// Every round keeps its board hidden while offline, not only the thirty-second one.
constexpr const char* kOfflineText = "No connection: every round needs the internet";
constexpr const char* kUnlockNoteText = "Win 4 rounds in the other modes to unlock";

struct Shared {
    engine::ComponentRef<AudioManager> audio;
    engine::ComponentRef<ADS> ads;
};

// The limits' names over their best times, in the table's order.
constexpr const char* kBestLimitNames[] = {"1 min", "2 min", "3 min", "4 min", "5 min", "30 s"};
static_assert(std::size(kBestLimitNames) == kTimeLimits.size());

// A padlock drawn from two shapes: a ring for the shackle, a block for the body.
engine::GameObject& padlock(engine::Scene& scene, engine::GameObject& parent, Vec2 at, float size, int drawOrder) {
    engine::GameObject& root = widgets::group(scene, "Lock", &parent, at, {size, size});
    engine::GameObject& shackle = widgets::group(scene, "Lock Shackle", &root, {0.0f, size * 0.2f}, {size, size});
    shackle.get<engine::CanvasItem>()->drawOrder = drawOrder;
    auto& ring = shackle.add<engine::ShapeVisual>();
    ring.kind = engine::ShapeKind::Circle;
    ring.size = {size * 0.56f, size * 0.56f};
    ring.fill = engine::Color{0.0f, 0.0f, 0.0f, 0.0f};
    ring.outline = palette::kText;
    ring.outlineWidth = size * 0.11f;
    ring.drawOrder = drawOrder;
    engine::GameObject& body = widgets::group(scene, "Lock Body", &root, {0.0f, -size * 0.16f}, {size, size});
    body.get<engine::CanvasItem>()->drawOrder = drawOrder + 1;
    auto& block = body.add<engine::ShapeVisual>();
    block.kind = engine::ShapeKind::RoundedRect;
    block.size = {size * 0.8f, size * 0.58f};
    block.cornerRadius = size * 0.1f;
    block.fill = palette::kText;
    block.drawOrder = drawOrder + 1;
    return root;
}

// The unlock display guarding the Colors page's play button: its progress,
// a lock on the button, and the button's shake when it is pressed.
void buildUnlock(engine::Scene& scene, engine::GameObject& page, engine::Image& slotRim, engine::Button& play) {
    engine::GameObject& root = widgets::group(scene, "Unlock Colors", &page, kUnlock, kUnlockNoteSize);
    auto& note = widgets::label(scene, "Unlock Note", &root, kUnlockNote, kUnlockNoteSize, kUnlockNoteText, kBadgeFont,
                                palette::kQuietText);
    widgets::panel(scene, "Unlock Bar Back", &root, kUnlockBar, kUnlockBarSize, palette::kBarBack, 18.0f, 1);
    auto& fill = widgets::panel(scene, "Unlock Bar", &root, kUnlockBar, kUnlockBarSize, palette::kAccentFill, 18.0f, 2);
    fill.fillAmount = 0.0f;
    auto& percent = widgets::label(scene, "Unlock Percent", &root, kUnlockPercent, kUnlockPercentSize, "0%",
                                   kBadgeFont, palette::kText);
    // On the button, under the display's object, so it goes when the display does.
    const Vec2 lockAt{kPlay.x + kLockOnPlay.x - kUnlock.x, kPlay.y + kLockOnPlay.y - kUnlock.y};
    engine::GameObject& lock = padlock(scene, root, lockAt, kLockSize, 4);
    auto& display = root.add<UnlockColor>();
    display.lockColor = palette::kLocked;
    display.unlockColor = palette::kAccent;
    display.Time = slotRim;
    display.PlayButton = &play.gameObject();
    display.Colors = fill;
    display.procentText = percent;
    // Locked until the display's first frame says otherwise.
    play.interactable = false;
    play.gameObject().get<engine::Image>()->color = palette::kLocked;
    slotRim.color = palette::kLocked;

    auto& shake = play.gameObject().add<LockedShake>();
    shake.button = play;
    shake.hint = note;
    shake.hintColor = palette::kQuietText;
    shake.hintLit = palette::kGold;
    shake.lock = lock.ref();
}

// A page's best times, one per limit, under a heading.
void buildBestTimes(engine::Scene& scene, engine::GameObject& page, const GameMode& mode) {
    const std::string name(mode.name);
    engine::GameObject& root = widgets::group(scene, "Best Times " + name, &page, {}, kGamesSize);
    widgets::label(scene, "Best Heading " + name, &root, kBestHeading, kBestHeadingSize, "Best times", kBestLimitFont,
                   palette::kQuietText);
    widgets::panel(scene, "Best Card " + name, &root, kBestCard, kBestCardSize, palette::kPopUpPlate, 36.0f, 0);
    auto& board = root.add<BestTimesBoard>();
    board.mode = mode.id;
    for (std::size_t i = 0; i < kTimeLimits.size(); ++i) {
        const Vec2 cell{(static_cast<float>(i) - 2.5f) * kBestColumnPitch, kBestRow};
        const std::string limit(kTimeLimits[i].keySuffix);
        widgets::label(scene, "Best Limit " + name + " " + limit, &root,
                       {cell.x + kBestLimitOffset.x, cell.y + kBestLimitOffset.y}, kBestCellSize, kBestLimitNames[i],
                       kBestLimitFont, palette::kQuietText);
        board.times[i] = widgets::label(scene, "Best Time " + name + " " + limit, &root,
                                        {cell.x + kBestTimeOffset.x, cell.y + kBestTimeOffset.y}, kBestCellSize,
                                        BestTimesBoard::kNoRecord, kBestTimeFont, palette::kText);
    }
}

// Today's board of the page's mode, its result and its share.
void buildDailyEntry(engine::Scene& scene, engine::GameObject& panelObject, const GameMode& page,
                     ThePlayButtons& panel, const Shared& shared) {
    const std::string mode(page.name);
    auto& entry = panelObject.add<DailyEntry>();
    entry.mode = page.id;
    const engine::ComponentRef<ThePlayButtons> panelRef(panel);
    const engine::ComponentRef<DailyEntry> entryRef(entry);
    auto& daily = widgets::button(scene, names::playDaily(page.id), &panelObject, kDaily, kDailySize, kDailyText,
                                  kDailyFont, palette::kButton, {Click(shared.audio), [panelRef] {
                                      if (panelRef) panelRef->DailyButton();
                                  }});
    auto& share = widgets::button(scene, names::shareDaily(page.id), &panelObject, kShareDaily, kShareDailySize,
                                  kShareDailyText, kShareDailyFont, palette::kButton, {Click(shared.audio), [entryRef] {
                                      if (entryRef) entryRef->ShareResult();
                                  }});
    share.gameObject().setActive(false);
    auto& status = widgets::label(scene, names::dailyStatus(page.id), &panelObject, kDailyStatus, kDailyStatusSize,
                                  "", kBadgeFont, palette::kQuietText);
    entry.status = status;
    entry.play = daily;
    entry.share = share;
    panel.Daily = daily;
    // Alone, the Daily button stands in the middle; the share joins it once
    // today has its result.
    auto& row = panelObject.add<engine::RowLayout>();
    row.items = {daily.gameObject().ref(), share.gameObject().ref()};
    row.pitch = kDailyRowPitch;
}

// One carousel page with its play panel; fills slot `index` of the ADS lists.
engine::GameObject& buildPage(engine::Scene& scene, engine::GameObject& games, const GameMode& page, int index,
                              const Shared& shared) {
    const std::string mode(page.name);
    engine::GameObject& root = widgets::group(scene, names::page(page.id), &games, {}, kGamesSize);
    widgets::label(scene, "Title " + mode, &root, kPageTitle, kPageTitleSize, std::string(page.title), kPageTitleFont,
                   palette::kText);
    widgets::label(scene, "Rule " + mode, &root, kPageRule, kPageRuleSize, std::string(page.ruleText), kRuleFont, palette::kQuietText);

    auto& panelObject = widgets::group(scene, names::playPanel(page.id), &root, {}, kGamesSize);
    auto& panel = panelObject.add<ThePlayButtons>();
    const engine::ComponentRef<ThePlayButtons> panelRef(panel);
    // The roulette's slot: a rim (the image the unlock display tints) round a dark window.
    auto& rim = widgets::panel(scene, "Time Bar " + mode, &panelObject, kCaption, kSlotRimSize, palette::kSlotRim,
                               30.0f, 0);
    widgets::panel(scene, "Time Slot " + mode, &panelObject, kCaption, kSlotSize, palette::kSlot, 22.0f, 1);
    auto& caption = widgets::label(scene, "Time Caption " + mode, &panelObject, kCaption, kCaptionSize,
                                   kCaptionBeforePlay, kCaptionFont, palette::kText, 2);
    auto& play = widgets::button(scene, names::playButton(page.id), &panelObject, kPlay, kPlaySize, kPlayText, kPlayFont, palette::kAccent,
                                 {Click(shared.audio), [panelRef] {
                                      if (panelRef) panelRef->PlayButton(false);
                                  }});
    const engine::ComponentRef<ADS> ads = shared.ads;
    auto& pro = widgets::button(scene, names::playThirtySeconds(page.id), &panelObject, kPlayPro, kPlayProSize, kPlayProText,
                                kPlayProFont, palette::kGoldButton, {Click(shared.audio), [ads, panelRef] {
                                    if (ads && panelRef) ads->ShowRevardedAd(panelRef->thirtySecondRound());
                                }});
    auto& ready = widgets::label(scene, "Pro Ready " + mode, &panelObject, kProBadge, kProBadgeSize, kProReady,
                                 kBadgeFont, palette::kGold);
    auto& missing = widgets::label(scene, "Pro Missing " + mode, &panelObject, kProBadge, kProBadgeSize, kProMissing,
                                   kBadgeFont, palette::kQuietText);
    ready.gameObject().setActive(false);

    play.gameObject().add<engine::KeyShortcut>(std::vector<engine::Key>{engine::Key::Enter, engine::Key::Space});
    panel.audioManager = shared.audio;
    panel.Time = caption;
    panel.Play = play;
    panel.PlayPro = pro;
    panel.wait = kRouletteWait;
    panel.scene = gameSceneIndex(page.id);
    panel.mode = page.id;

    ads->pro[index] = pro;
    ads->proPlay[index] = ready.gameObject().ref();
    ads->proWithoutConection[index] = missing.gameObject().ref();

    buildBestTimes(scene, root, page);
    buildDailyEntry(scene, panelObject, page, panel, shared);
    if (page.startsLocked) buildUnlock(scene, root, rim, play);
    return root;
}

}  // namespace

void buildMenuScene(engine::Scene& scene) {
    buildMainCamera(scene);
    Shared shared;
    shared.audio = buildAudioManager(scene);
    shared.ads = scene.create(names::kAds).add<ADS>();

    engine::GameObject& canvas =
        widgets::group(scene, "Canvas", nullptr, {}, {engine::kCanvasWidth, engine::kCanvasHeight});
    // The logo: the mark, the name and the tagline hide together with "Logo Text".
    auto& logo = widgets::group(scene, "Logo Text", &canvas, kLogo, kLogoSize);
    logoMark(scene, &logo, kLogoMark, kLogoMarkSize, 1);
    widgets::label(scene, "Logo Word", &logo, kLogoWord, kLogoWordSize, "Quartet", kLogoFont, palette::kGold);
    widgets::label(scene, "Tagline", &logo, kTaglineOffset, kTaglineSize, "Four groups, sixteen balls, one clock",
                   kRuleFont, palette::kQuietText);

    // The carousel.
    engine::GameObject& games = widgets::group(scene, "Games", &canvas, kGames, kGamesSize);
    auto& carousel = games.add<SelectGameButtons>();
    carousel.max = kModeCount;
    for (int i = 0; i < kModeCount; ++i) carousel.objects.push_back(buildPage(scene, games, kGameModes[i], i, shared).ref());
    const engine::ComponentRef<SelectGameButtons> carouselRef(carousel);
    auto& left = widgets::button(scene, names::kArrowLeft, &games, kArrowLeft, kArrowSize, "\u25C0", kArrowFont,
                                 palette::kButton, {Click(shared.audio), [carouselRef] {
                                     if (carouselRef) carouselRef->Left();
                                 }});
    auto& right = widgets::button(scene, names::kArrowRight, &games, kArrowRight, kArrowSize, "\u25B6", kArrowFont,
                                  palette::kButton, {Click(shared.audio), [carouselRef] {
                                      if (carouselRef) carouselRef->Right();
                                  }});
    left.gameObject().add<engine::KeyShortcut>(std::vector<engine::Key>{engine::Key::Left});
    right.gameObject().add<engine::KeyShortcut>(std::vector<engine::Key>{engine::Key::Right});
    carousel.leftButton = left.gameObject().ref();
    carousel.rightButton = right.gameObject().ref();

    const menu_ui::MenuControls controls = menu_ui::buildControls(scene, canvas, logo, games, shared.audio);
    // The roulette switches off the arrows and the settings and statistics buttons.
    for (const engine::ObjectRef& page : carousel.objects) {
        auto* panel = page->findInChildren<ThePlayButtons>();
        panel->SelectGameButtons = {left, right};
        panel->Settings = controls.settings;
        panel->Statistics = controls.statistics;
    }

    // The connectivity notice.
    auto& offline = widgets::label(scene, "No Connection Text", &canvas, kOffline, kOfflineSize, kOfflineText,
                                   kBadgeFont, palette::kLose);
    offline.gameObject().setActive(false);
    auto& network = scene.create("CheckNetwork").add<CheckNetwork>();
    network.withoutConection[0] = offline.gameObject().ref();
    network.withConection[0] = controls.rate;
    // After the watch, so the row closes up in the frame the rate button goes.
    auto& rowLayout = controls.row->add<engine::RowLayout>();
    rowLayout.items = controls.rowItems;
    rowLayout.pitch = controls.rowPitch;
}

}  // namespace quartet::scenes
