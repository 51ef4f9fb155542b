#include "app/command_line.h"

#include <charconv>
#include <string_view>

namespace quartet::app {
namespace {

template <class Number>
bool number(std::string_view text, Number low, Number high, Number& out) {
    Number value{};
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

}  // namespace

bool parseCommandLine(int argc, const char* const* argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view text;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--offline") {
            options.offline = true;
        } else if (arg == "--accelerated") {
            options.accelerated = true;
        } else if (arg == "--store") {
            if (!value(text)) return false;
            if (text.empty()) {
                error = "--store needs a file name";
                return false;
            }
            options.store = text;
        } else if (arg == "--screenshot") {
            if (!value(text)) return false;
            options.screenshot = text;
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!value(text)) return false;
            if (!number<std::uint64_t>(text, 0, UINT64_MAX, seed)) {
                error = "--seed needs a whole number, not \"" + std::string(text) + "\"";
                return false;
            }
            options.seed = seed;
        } else if (arg == "--frames" || arg == "--scene") {
            int n = 0;
            if (!value(text)) return false;
            if (!number<int>(text, 0, 1 << 30, n)) {
                error = std::string(arg) + " needs a whole number of 0 or more, not \"" + std::string(text) + "\"";
                return false;
            }
            (arg == "--frames" ? options.frames : options.scene) = n;
        } else if (arg == "--window") {
            if (!value(text)) return false;
            const auto x = text.find('x');
            if (x == std::string_view::npos || !number<int>(text.substr(0, x), 120, 8192, options.width) ||
                !number<int>(text.substr(x + 1), 120, 8192, options.height)) {
                error = "--window needs WIDTHxHEIGHT in pixels (120 to 8192 each), not \"" + std::string(text) + "\"";
                return false;
            }
        } else {
            error = "unknown argument \"" + std::string(arg) + "\"";
            return false;
        }
    }
    return true;
}

std::string usage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "  --offline          play as if there were no connection\n"
           "  --store FILE       keep settings and best times in FILE\n"
           "                     (default: $XDG_DATA_HOME/quartet/store.db)\n"
           "  --seed N           repeat the random draws of an earlier run\n"
           "  --frames N         quit after N frames\n"
           "  --screenshot FILE  save the last frame as a BMP picture\n"
           "  --scene N          start in the scene of build index N (0: the menu)\n"
           "  --window WxH       the window's first size in pixels (default 540x960)\n"
           "  --accelerated      draw with the GPU renderer\n";
}

}  // namespace quartet::app
