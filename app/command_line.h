#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/calendar_date.h"
#include "game/game_modes.h"

namespace quartet::app {

// The highest build index a game can start in (0 is the menu, then one per mode).
inline constexpr int kLastScene = kModeCount;

// What the desktop game was asked to do on its command line.
struct Options {
    bool help = false;
    bool version = false;
    bool offline = false;            // report no connection, whatever the network says
    std::string store;               // the store file; empty: see dataDir
    std::string dataDir;             // the folder of the store; empty: the player's data folder
    std::optional<std::uint64_t> seed;  // random draws; none: a fresh seed each run
    std::optional<CalendarDate> date;   // the day the game takes for today; none: the clock's
    int frames = 0;                  // stop after this many frames; 0: play until quit
    std::string screenshot;          // save the last frame here (PNG)
    int scene = 0;                   // the build index to start in; 0 is the menu
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool accelerated = false;        // the GPU renderer instead of the software one
    // The bot plays rounds from the menu by itself.
    bool autoplay = false;
    int rounds = 1;                  // rounds the bot plays before it quits
    bool headless = false;           // the bot plays with no window at all
    int speed = 1;                   // frames run per displayed frame while the bot plays
    std::string shots;               // a folder for pictures of the bot's first round
    // The automation driver's port on 127.0.0.1 (0: any free one); none: no driver.
    std::optional<int> automation;
};

// One option of the command line: how it is written, what it takes and what
// it does. Every option the game knows is one row of optionTable().
struct OptionSpec {
    std::string_view name;       // "--store"
    std::string_view valueName;  // "FILE"; empty for a switch
    std::string_view help;       // lines of the usage text; later lines start with two spaces
    // Stores the value (empty for a switch). Returns what is wrong with it, or "" when it is usable.
    std::string (*apply)(Options& options, std::string_view value);
};

const std::vector<OptionSpec>& optionTable();

// False with a one-line message when an argument is unknown, a value is
// missing or unusable, or two options contradict each other.
bool parseCommandLine(int argc, const char* const* argv, Options& options, std::string& error);

std::string usage(const std::string& program);

}  // namespace quartet::app
