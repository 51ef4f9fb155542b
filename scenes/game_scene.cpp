#include "scenes/game_scene.h"

#include "engine/camera.h"
#include "game/ball_looks.h"
#include "game/connection_hold.h"
#include "game/daily_round.h"
#include "game/game_play.h"
#include "game/panel_manager.h"
#include "game/round_replay.h"
#include "game/round_statistics.h"
#include "game/round_tools.h"
#include "game/timer.h"
#include "game/object_names.h"
#include "menu/unlock_progress.h"
#include "platform/ads.h"
#include "platform/viewport_fit.h"
#include "platform/check_network.h"
#include "scenes/audio_rig.h"
#include "scenes/ball_templates.h"
#include "scenes/board_builder.h"
#include "scenes/group_glow_builder.h"
#include "scenes/hud_builder.h"
#include "scenes/layout.h"
#include "scenes/main_camera.h"
#include "scenes/mode_content.h"
#include "scenes/round_tools_builder.h"
#include "scenes/palette.h"
#include "services/audio_manager.h"

namespace quartet::scenes {

void buildGameScene(engine::Scene& scene, GameType type) {
    const ModeContent content = modeContent(type);
    buildMainCamera(scene);
    // First of all, so a restart deals the same board before anything draws.
    scene.create("RoundReplay").add<RoundReplay>();
    // Then, for the daily board, the day's draws in place of the player's.
    scene.create("DailyDeal").add<DailyDeal>().mode = type;

    auto& gamePlay = scene.create(names::kGamePlay).add<GamePlay>();
    gamePlay.gameType = type;

    // The watch runs its frame step before the timer's: when it restarts a
    // timed-out clock, the timer's time-out hides the clock again in the
    // same frame, so the picture never flickers.
    auto& network = scene.create("CheckNetwork").add<CheckNetwork>();
    network.isinGame = true;

    auto& panelManager = scene.create(names::kPositions).add<PanelManager>();
    panelManager.moveSpeed = layout::kMoveSpeed;
    panelManager.gamePlay = gamePlay;

    auto& timer = scene.create(names::kTimer).add<Timer>();
    timer.gamePlay = gamePlay;
    network.holdRound = connectionHold(timer, gamePlay);

    AudioManager& audio = buildAudioManager(scene);
    auto& ads = scene.create(names::kAds).add<ADS>();
    // Wins here count toward unlocking the colour mode.
    scene.create("UnlockProgress").add<UnlockProgress>().gamePlay = gamePlay;

    gamePlay.panelManager = panelManager;
    gamePlay.timer = timer;
    gamePlay.audioManager = audio;
    gamePlay.ads = ads.roundReport();

    buildBoard(scene, content, gamePlay);
    buildGroupGlows(scene, gamePlay, audio);
    buildBallTemplates(scene, content, gamePlay);
    const HudObjects hud = buildHud(scene, gamePlay, timer, audio);
    scene.create("Win Celebration").add<WinCelebration>().gamePlay = gamePlay;
    network.withoutConection[0] = hud.offlineMessage;
    buildRoundTools(scene, gamePlay, timer, audio, ads);
    // After the round tools, so a finished round is counted with its moves.
    auto& statistics = scene.create("RoundStatistics").add<RoundStatistics>();
    statistics.gamePlay = gamePlay;
    statistics.timer = timer;
    if (engine::GameObject* tools = scene.find("RoundTools")) statistics.tools = tools->get<RoundTools>();
    auto& daily = scene.create(names::kDailyRound).add<DailyRound>();
    daily.gamePlay = gamePlay;
    daily.timer = timer;
    daily.tools = statistics.tools;
    daily.banner = hud.dailyBanner;
    daily.resultNote = hud.dailyNote;
}

}  // namespace quartet::scenes
