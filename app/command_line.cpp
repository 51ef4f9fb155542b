/*
 * Turns the arguments into Options by looking each one up in a single table, whose rows carry the
 * spelling, the help text and a function that checks and stores the value. parseCommandLine() goes
 * from left to right and stops at the first argument it cannot use. Rules about combinations are
 * checked after the loop, so they hold in whatever order the options were given. usage() prints
 * the same table, so adding a row makes an option both accepted and listed.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace quartet::app {
namespace {

// Accepts the text only if all of it is one number within low and high, both included. "12x" stops
// at the x and is refused, as are an empty text, a leading space or plus sign, and a value too
// large for the type. out is written on success alone, so callers may pass an option's field
// directly and keep its default on failure.
template <class Number>
bool number(std::string_view text, Number low, Number high, Number& out) {
    Number value{};
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// "0 menu, 1 Normal, ...": the scenes by build index, one per mode.
std::string sceneChoices() {
    std::string text = "0 menu";
    // Mode i sits at build index i + 1, because index 0 is the menu.
    for (int i = 0; i < kModeCount; ++i) text += ", " + std::to_string(i + 1) + " " + std::string(kGameModes[i].name);
    return text;
}
// The table's help field is only a view, so the built text needs an owner that lives as long as
// the table. It must also stay above kOptions, since these constants are initialised in the order
// they are written.
const std::string kSceneHelp = "start in scene N (" + sceneChoices() + ")";

// Capitals are accepted, so "a.PNG" passes, but ".png" with nothing before it does not. The cast
// is needed because std::tolower is undefined for negative char values.
bool endsWithPng(std::string_view name) {
    constexpr std::string_view kPng = ".png";
    if (name.size() <= kPng.size()) return false;
    return std::equal(kPng.begin(), kPng.end(), name.end() - kPng.size(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

constexpr int kMinWindow = 120;
constexpr int kMaxWindow = 8192;
constexpr int kMaxFrames = 1 << 30;
constexpr int kMaxRounds = 1000000;
constexpr int kMaxSpeed = 1000;
constexpr int kMaxPort = 65535;

// Rows appear in the help in this order. The functions capture nothing, since apply is a plain
// function pointer. Where a function has several returns they must have the same type, which is
// why literal messages and the empty success text are spelled as std::string.
const std::vector<OptionSpec> kOptions = {
    {"--help", "", "show this help and quit", [](Options& o, std::string_view) {
         o.help = true;
         return std::string();
     }},
    {"--version", "", "show the version and quit", [](Options& o, std::string_view) {
         o.version = true;
         return std::string();
     }},
    {"--offline", "", "play as if there were no connection", [](Options& o, std::string_view) {
         o.offline = true;
         return std::string();
     }},
    {"--store", "FILE", "keep settings and best times in FILE", [](Options& o, std::string_view v) {
         // An empty name has to be refused here, because an empty field in Options means the
         // option was not given and the value would be silently ignored.
         if (v.empty()) return std::string("--store needs a file name");
         o.store = v;
         return std::string();
     }},
    {"--data-dir", "DIR",
     "keep them in DIR/store.db\n  (default: $XDG_DATA_HOME/quartet/store.db)", [](Options& o, std::string_view v) {
         if (v.empty()) return std::string("--data-dir needs a folder name");
         o.dataDir = v;
         return std::string();
     }},
    {"--seed", "N", "repeat the random draws of an earlier run", [](Options& o, std::string_view v) {
         std::uint64_t seed = 0;
         // A minus sign is not part of an unsigned number for std::from_chars, so "-1" is refused
         // instead of wrapping round to a huge seed.
         if (!number<std::uint64_t>(v, 0, UINT64_MAX, seed))
             return "--seed needs a whole number from 0 to " + std::to_string(UINT64_MAX) + ", not " + quoted(v);
         o.seed = seed;
         return std::string();
     }},
    {"--date", "DAY", "take DAY (YYYY-MM-DD) for today: the daily's board and record",
     [](Options& o, std::string_view v) {
         o.date = parseIsoDate(std::string(v));
         if (!o.date) return "--date needs a day as YYYY-MM-DD from 1970 to 9999, not " + quoted(v);
         return std::string();
     }},
    {"--scene", "N", kSceneHelp,
     [](Options& o, std::string_view v) {
         if (!number<int>(v, 0, kLastScene, o.scene))
             return "--scene needs a scene from 0 to " + std::to_string(kLastScene) +
                    " (" + sceneChoices() + "), not " + quoted(v);
         return std::string();
     }},
    {"--window", "WxH", "the window's first size in pixels, at most (default 540x960)", [](Options& o, std::string_view v) {
         // "800x600" splits at the first x into 800 and 600. "800x600x2" leaves "600x2" for the
         // height, which number() refuses. Both sides go to local variables first, so a bad height
         // does not leave a new width behind.
         const auto x = v.find('x');
         int width = 0, height = 0;
         if (x == std::string_view::npos || !number<int>(v.substr(0, x), kMinWindow, kMaxWindow, width) ||
             !number<int>(v.substr(x + 1), kMinWindow, kMaxWindow, height))
             return "--window needs WIDTHxHEIGHT in pixels, each from " + std::to_string(kMinWindow) + " to " +
                    std::to_string(kMaxWindow) + ", not " + quoted(v);
         o.width = width;
         o.height = height;
         return std::string();
     }},
    {"--fullscreen", "", "start in fullscreen (F11 or Alt+Enter switches)", [](Options& o, std::string_view) {
         o.fullscreen = true;
         return std::string();
     }},
    {"--frames", "N", "quit after N frames (0: play until quit)", [](Options& o, std::string_view v) {
         if (!number<int>(v, 0, kMaxFrames, o.frames))
             return "--frames needs a whole number from 0 to " + std::to_string(kMaxFrames) + ", not " + quoted(v);
         return std::string();
     }},
    {"--screenshot", "FILE", "save the last frame as a PNG picture", [](Options& o, std::string_view v) {
         if (!endsWithPng(v)) return "--screenshot writes PNG pictures: give a name ending in .png, not " + quoted(v);
         o.screenshot = v;
         return std::string();
     }},
    {"--accelerated", "", "draw with the GPU renderer", [](Options& o, std::string_view) {
         o.accelerated = true;
         return std::string();
     }},
    {"--autoplay", "", "let the bot play rounds from the menu, a line a round", [](Options& o, std::string_view) {
         o.autoplay = true;
         return std::string();
     }},
    {"--rounds", "K", "rounds the bot plays (default 1)", [](Options& o, std::string_view v) {
         if (!number<int>(v, 1, kMaxRounds, o.rounds))
             return "--rounds needs a whole number from 1 to " + std::to_string(kMaxRounds) + ", not " + quoted(v);
         return std::string();
     }},
    {"--headless", "", "the bot plays without a window, as fast as it can", [](Options& o, std::string_view) {
         o.headless = true;
         return std::string();
     }},
    {"--speed", "X", "the bot's game runs X times faster than real time", [](Options& o, std::string_view v) {
         if (!number<int>(v, 1, kMaxSpeed, o.speed))
             return "--speed needs a whole number from 1 to " + std::to_string(kMaxSpeed) + ", not " + quoted(v);
         return std::string();
     }},
    {"--shots", "DIR", "save pictures of the bot's first round in DIR", [](Options& o, std::string_view v) {
         if (v.empty()) return std::string("--shots needs a folder name");
         o.shots = v;
         return std::string();
     }},
    {"--automation", "PORT", "let tests drive the game over 127.0.0.1:PORT\n  (0: any free port; the token file is named at start)",
     [](Options& o, std::string_view v) {
         // Port 0 is a real choice, so the optional is set only after the check; an empty optional
         // stays the sign for no driver.
         int port = 0;
         if (!number<int>(v, 0, kMaxPort, port))
             return "--automation needs a port from 0 to " + std::to_string(kMaxPort) + ", not " + quoted(v);
         o.automation = port;
         return std::string();
     }},
};

}  // namespace

const std::vector<OptionSpec>& optionTable() { return kOptions; }

bool parseCommandLine(int argc, const char* const* argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // The short form is rewritten before the lookup, so it needs no row and the help lists
        // only the long one.
        if (arg == "-h") arg = "--help";
        // Names must match exactly: there are no abbreviations, and "--seed=5" is unknown because
        // a value is a separate argument.
        const auto row = std::find_if(kOptions.begin(), kOptions.end(), [&](const OptionSpec& s) { return s.name == arg; });
        if (row == kOptions.end()) {
            error = "unknown argument " + quoted(arg);
            return false;
        }
        std::string_view value;
        if (!row->valueName.empty()) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value (" + std::string(row->valueName) + ")";
                return false;
            }
            // The next argument is the value whatever it looks like: "--store --offline" names a
            // file called --offline. Advancing i keeps the loop from reading it again as an
            // option.
            value = argv[++i];
        }
        // When an option is repeated the later value replaces the earlier one. A usable value also
        // leaves error empty.
        error = row->apply(options, value);
        if (!error.empty()) return false;
    }
    if (!options.store.empty() && !options.dataDir.empty()) {
        error = "give --store or --data-dir, not both";
        return false;
    }
    // Numbers count as given when they differ from their defaults, so "--rounds 1" without the bot
    // passes this test.
    const bool botOnly = options.rounds != 1 || options.headless || options.speed != 1 || !options.shots.empty();
    if (botOnly && !options.autoplay) {
        error = "--rounds, --headless, --speed and --shots go with --autoplay";
        return false;
    }
    // This asks whether a port was given, not whether it is nonzero, so port 0 conflicts with the
    // bot too.
    if (options.automation && options.autoplay) {
        error = "--automation and --autoplay both drive the pointer: give one";
        return false;
    }
    if (options.headless && (!options.shots.empty() || !options.screenshot.empty())) {
        error = "--headless draws nothing: no --shots or --screenshot with it";
        return false;
    }
    return true;
}

std::string usage(const std::string& program) {
    std::string text = "Usage: " + program + " [options]\n";
    for (const OptionSpec& row : kOptions) {
        std::string left = "  " + std::string(row.name);
        if (!row.valueName.empty()) left += " " + std::string(row.valueName);
        constexpr std::size_t kColumn = 21;
        // "  --window WxH" has 14 characters and is padded to 21. A left side of 21 or more would
        // get one space instead, so the help text never touches it.
        left.resize(std::max(kColumn, left.size() + 1), ' ');
        std::string_view help = row.help;
        // Each pass writes one line of the help. The last line ends at help.size(), which puts
        // start one past it and ends the loop; the <= still prints a line when the help is empty.
        for (std::size_t start = 0; start <= help.size();) {
            const std::size_t end = std::min(help.find('\n', start), help.size());
            // Later lines bring two spaces of their own, so they are indented by 19 to line up
            // with the first at column 21.
            text += (start == 0 ? left : std::string(kColumn - 2, ' ')) + std::string(help.substr(start, end - start)) + "\n";
            start = end + 1;
        }
    }
    return text;
}

}  // namespace quartet::app
