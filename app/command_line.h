#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quartet::app {

// What the desktop game was asked to do on its command line.
struct Options {
    bool help = false;
    bool offline = false;            // report no connection, whatever the network says
    std::string store;               // the store file; empty: the player's data folder
    std::optional<std::uint64_t> seed;  // random draws; none: a fresh seed each run
    int frames = 0;                  // stop after this many frames; 0: play until quit
    std::string screenshot;          // save the last frame here (BMP)
    int scene = 0;                   // the build index to start in; 0 is the menu
    int width = 540;
    int height = 960;
    bool accelerated = false;        // the GPU renderer instead of the software one
};

// False with a message when an argument is unknown or its value is unusable.
bool parseCommandLine(int argc, const char* const* argv, Options& options, std::string& error);

std::string usage(const std::string& program);

}  // namespace quartet::app
