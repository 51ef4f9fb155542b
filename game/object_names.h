#pragma once

#include <string>

#include "game/game_modes.h"

// The names of the scene objects that code finds by name: the game's own
// behaviours, the bot, the automation driver and the tests. The scenes make
// the objects under these names, so a rename is one edit here.
namespace quartet::names {

// Game scenes.
inline constexpr const char* kGamePlay = "GamePlay";    // carries GamePlay
inline constexpr const char* kPositions = "Positions";  // carries PanelManager
inline constexpr const char* kTimer = "Timer";
inline constexpr const char* kDailyRound = "DailyRound";  // carries DailyRound
inline constexpr const char* kHomeButton = "Home Button";
inline constexpr const char* kPauseButton = "Pause Button";
inline constexpr const char* kContinueButton = "Continue Button";

// The menu.
inline constexpr const char* kArrowLeft = "Arrow Left";
inline constexpr const char* kArrowRight = "Arrow Right";
inline constexpr const char* kAds = "ADS";

// A mode's page of the carousel, and what is on it.
inline std::string page(GameType mode) { return "Page " + std::string(modeOf(mode).name); }
inline std::string playPanel(GameType mode) { return "Play Panel " + std::string(modeOf(mode).name); }
inline std::string playButton(GameType mode) { return "Play " + std::string(modeOf(mode).name); }
inline std::string playThirtySeconds(GameType mode) { return "Play 30s " + std::string(modeOf(mode).name); }
inline std::string playDaily(GameType mode) { return "Daily " + std::string(modeOf(mode).name); }
inline std::string dailyStatus(GameType mode) { return "Daily Status " + std::string(modeOf(mode).name); }
inline std::string shareDaily(GameType mode) { return "Share Daily " + std::string(modeOf(mode).name); }

}  // namespace quartet::names
