#include "scenes/game_scene.h"

#include "engine/camera.h"
#include "game/game_play.h"
#include "game/panel_manager.h"
#include "game/timer.h"
#include "platform/ads.h"
#include "scenes/audio_rig.h"
#include "scenes/ball_templates.h"
#include "scenes/board_builder.h"
#include "scenes/hud_builder.h"
#include "scenes/layout.h"
#include "scenes/mode_content.h"
#include "scenes/palette.h"
#include "services/audio_manager.h"

namespace quartet::scenes {
namespace {

void buildCamera(engine::Scene& scene) {
    engine::GameObject& object = scene.create("Main Camera");
    object.setPosition(layout::kCameraPosition);
    auto& camera = object.add<engine::Camera>();
    camera.isMain = true;
    camera.orthoHalfHeight = layout::kCameraHalfHeight;
    camera.clear = engine::ClearMode::SolidColor;
    camera.clearColor = palette::kBackground;
}

}  // namespace

void buildGameScene(engine::Scene& scene, GameType type) {
    const ModeContent content = modeContent(type);
    buildCamera(scene);

    auto& gamePlay = scene.create("GamePlay").add<GamePlay>();
    gamePlay.gameType = type;

    auto& panelManager = scene.create("Positions").add<PanelManager>();
    panelManager.moveSpeed = layout::kMoveSpeed;
    panelManager.gamePlay = gamePlay;

    auto& timer = scene.create("Timer").add<Timer>();
    timer.gamePlay = gamePlay;

    AudioManager& audio = buildAudioManager(scene);
    auto& ads = scene.create("ADS").add<ADS>();

    gamePlay.panelManager = panelManager;
    gamePlay.timer = timer;
    gamePlay.audioManager = audio;
    gamePlay.ads = ads;

    buildBoard(scene, content, gamePlay);
    buildBallTemplates(scene, content, gamePlay);
    buildHud(scene, gamePlay, timer, audio);
}

}  // namespace quartet::scenes
