// The real desktop game on SDL's dummy video and audio drivers: it starts,
// draws its scenes, saves a screenshot and quits on its own; it checks its
// command line before it opens anything.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The status is the game's exit code, or 128 plus the signal number if a signal ended it; -1
// stands until a run has been waited for.
struct GameRun {
    int status = -1;
    std::string errors;
    std::string output;
};

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// the same to the caller.
std::string contents(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Starts the game with `args` and extra environment (an empty value unsets
// the variable), waits, and collects its stdout and stderr.
GameRun runGame(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env,
            const fs::path& folder) {
    // Both names are the same for every run in a folder. The child truncates the files, so a test
    // that runs the game many times reads just the latest run's text.
    const fs::path errorFile = folder / "stderr.txt";
    const fs::path outputFile = folder / "stdout.txt";
    const pid_t child = fork();
    if (child == 0) {
        // The variables change in the child only, after the fork, so the test process keeps its
        // own environment and one run's settings do not reach the next.
        for (const auto& [name, value] : env) {
            if (value.empty()) unsetenv(name.c_str());
            else setenv(name.c_str(), value.c_str(), 1);
        }
        // The descriptors put over stderr and stdout stay open across execv, so what the game and
        // its libraries write to either stream lands in these files.
        const int fd = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        // The first entry is the program's own path, as argv[0] is by convention. execv wants
        // non-const pointers, hence the casts; the strings belong to `args`, which outlives the
        // call, and a null pointer must end the list.
        std::vector<char*> argv{const_cast<char*>(QUARTET_GAME_BINARY)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(QUARTET_GAME_BINARY, argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and the buffered output
        // copied from the test process, and 126 differs from the 0 and 2 that the tests expect.
        _exit(126);
    }
    GameRun run;
    int status = 0;
    waitpid(child, &status, 0);
    // A crash becomes a number no test expects: signal 11, for example, gives 128 + 11 = 139, so
    // it cannot pass for a clean exit or a refused option.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.errors = contents(errorFile);
    run.output = contents(outputFile);
    return run;
}

// Every test gets a fresh folder for its stores, pictures and captured output, so tests cannot see
// each other's files.
class SdlGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quartet-game-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so it needs a writable buffer, and
        // `folder` can be set only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    const std::vector<std::pair<std::string, std::string>> dummies{{"SDL_VIDEODRIVER", "dummy"},
                                                                    {"SDL_AUDIODRIVER", "dummy"}};
    fs::path folder;
};

// Distinct colours in a PNG, or -1 if it cannot be read.
int coloursIn(const fs::path& png, int& width, int& height) {
    // On failure the function returns before it touches `width` and `height`, so the caller's
    // starting values remain.
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return -1;
    // After the conversion every pixel takes four bytes whatever the PNG's own format, which lets
    // the loop read each one as a single Uint32. Values are only compared for equality, so byte
    // order does not matter.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    width = shot->w;
    height = shot->h;
    std::set<Uint32> colours;
    // Rows are found through the pitch, not width times four, because a surface may pad its rows.
    for (int y = 0; y < shot->h; ++y)
        for (int x = 0; x < shot->w; ++x)
            colours.insert(*reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4));
    SDL_FreeSurface(shot);
    return static_cast<int>(colours.size());
}

TEST_F(SdlGameTest, EverySceneStartsDrawsAndQuitsCleanly) {
    // All five runs share one store path, so a later scene starts with whatever the earlier runs
    // left there.
    for (int scene = 0; scene <= 4; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        // Each scene has its own picture name, so a run that writes none cannot be judged by the
        // picture of the scene before.
        const fs::path shot = folder / ("scene" + std::to_string(scene) + ".png");
        const GameRun run = runGame({"--frames", "20", "--screenshot", shot.string(), "--store", (folder / "store.db").string(),
                                 "--scene", std::to_string(scene), "--seed", "11"},
                                dummies, folder);
        EXPECT_EQ(run.status, 0) << run.errors;
        // Zeros make an unreadable picture fail the size checks too, as coloursIn then leaves both
        // alone.
        int width = 0, height = 0;
        // Text, shapes and their anti-aliased edges make far more than a few colours.
        EXPECT_GT(coloursIn(shot, width, height), 32);
        EXPECT_EQ(width, 540);
        EXPECT_EQ(height, 960);
        // The game's own lines only: nothing of the libraries it probes on the way.
        EXPECT_EQ(run.errors, "") << run.errors;
        EXPECT_EQ(run.output, "quartet: settings and best times are kept in " + (folder / "store.db").string() + "\n");
    }
    EXPECT_TRUE(fs::exists(folder / "store.db"));
}

TEST_F(SdlGameTest, RunsSilentWithoutAnAudioDeviceAndInMemoryWithoutAStore) {
    // "taken/file" is a regular file, so no store can be created beneath it. Unlike a folder
    // without write permission, this also holds when the test runs as root.
    fs::create_directory(folder / "taken");
    std::ofstream(folder / "taken" / "file") << "x";
    const GameRun run = runGame({"--frames", "10", "--offline", "--store", (folder / "taken" / "file" / "store.db").string()},
                            {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "no-such-driver"}}, folder);
    EXPECT_EQ(run.status, 0) << run.errors;
    // Both troubles are met in one run: each must be reported on stderr, and neither may change
    // the exit status from 0.
    EXPECT_NE(run.errors.find("runs silent"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("kept in memory"), std::string::npos) << run.errors;
}

// Whatever sound system the machine has (here: none, and ALSA says so at
// length when asked), what reaches the terminal is the game's own lines.
TEST_F(SdlGameTest, StartUpWritesOnlyItsOwnLines) {
    // The empty values make runGame unset both variables, so SDL chooses among its audio drivers
    // itself instead of being told to use the dummy.
    const GameRun run = runGame({"--frames", "3", "--store", (folder / "store.db").string()},
                                {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", ""}, {"XDG_RUNTIME_DIR", ""}}, folder);
    EXPECT_EQ(run.status, 0) << run.errors;
    for (const std::string& text : {run.errors, run.output}) {
        // `start` is where the current line begins, and "quartet: " is 9 characters long. For
        // "quartet: a\n" the newline is at 10, so `start` ends at 11, the text's size; a last line
        // without a newline leaves it short of that. Empty text passes.
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            EXPECT_EQ(text.compare(start, 9, "quartet: "), 0) << text.substr(start, end - start);
        EXPECT_EQ(start, text.size()) << "an unfinished line: " << text.substr(start);
    }
    EXPECT_EQ(run.output, "quartet: settings and best times are kept in " + (folder / "store.db").string() + "\n");
}

// The expected status also decides how a case runs: 0 gets the dummy drivers and a frame limit,
// anything else gets no display and exactly the arguments listed.
struct OptionCase {
    std::vector<std::string> args;
    int status;
    std::string says;  // part of the one line the game writes (stdout when it succeeds, stderr when not)
};

// Every refused command line is refused before anything opens: without a
// display the message is still about the option, and no store is made.
TEST_F(SdlGameTest, OptionsAreCheckedBeforeAnythingOpens) {
    const std::string dataDir = (folder / "data").string();
    // Ranges are tried on both sides of their edges: 18446744073709551615 is the largest 64-bit
    // unsigned number and one more is refused. 2026 is no leap year, so February 28 passes and 29
    // does not.
    const std::vector<OptionCase> cases = {
        // valid, at the edges of their ranges
        {{"--scene", "0"}, 0, "kept in " + (folder / "xdg" / "quartet" / "store.db").string()},
        {{"--scene", "4"}, 0, "kept in"},
        {{"--window", "120x8192"}, 0, "kept in"},
        {{"--seed", "18446744073709551615"}, 0, "kept in"},
        {{"--date", "2026-02-28"}, 0, "kept in"},
        {{"--screenshot", (folder / "shot.PNG").string()}, 0, "kept in"},
        {{"--data-dir", dataDir}, 0, "kept in " + dataDir + "/store.db"},
        {{"--fullscreen", "--offline"}, 0, "kept in"},
        {{"--version"}, 0, std::string("Quartet ") + QUARTET_VERSION + (QUARTET_FROM_CHECKOUT ? " (git " : "")},
        {{"--help"}, 0, "--data-dir DIR"},
        {{"-h"}, 0, "Usage:"},
        // out of range
        {{"--scene", "5"}, 2, "--scene needs a scene from 0 to 4 (0 menu, 1 Normal, 2 Colors, 3 Colors2, 4 Math), not \"5\""},
        {{"--scene", "-1"}, 2, "--scene needs a scene from 0 to 4"},
        {{"--window", "119x960"}, 2, "--window needs WIDTHxHEIGHT in pixels, each from 120 to 8192, not \"119x960\""},
        {{"--window", "540x8193"}, 2, "each from 120 to 8192"},
        {{"--seed", "18446744073709551616"}, 2, "--seed needs a whole number from 0 to 18446744073709551615"},
        {{"--frames", "1073741825"}, 2, "--frames needs a whole number from 0 to 1073741824"},
        // malformed
        {{"--scene", "1x"}, 2, "not \"1x\""},
        {{"--scene", ""}, 2, "--scene needs a scene"},
        {{"--window", "540"}, 2, "--window needs WIDTHxHEIGHT"},
        {{"--window", "540x960x2"}, 2, "--window needs WIDTHxHEIGHT"},
        {{"--frames", "ten"}, 2, "--frames needs a whole number"},
        {{"--date", "2026-02-29"}, 2, "--date needs a day as YYYY-MM-DD from 1970 to 9999, not \"2026-02-29\""},
        {{"--date", "26-12-25"}, 2, "--date needs a day as YYYY-MM-DD"},
        {{"--date", ""}, 2, "--date needs a day"},
        {{"--screenshot", "x.bmp"}, 2, "--screenshot writes PNG pictures: give a name ending in .png, not \"x.bmp\""},
        {{"--screenshot", ".png"}, 2, "--screenshot writes PNG pictures"},
        {{"--store"}, 2, "--store needs a value (FILE)"},
        {{"--store", ""}, 2, "--store needs a file name"},
        {{"--data-dir", ""}, 2, "--data-dir needs a folder name"},
        {{"--store", "a.db", "--data-dir", dataDir}, 2, "give --store or --data-dir, not both"},
        {{"--autoplay", "--rounds", "1000000", "--speed", "1000"}, 0, "the bot keeps no settings or best times"},
        {{"--rounds", "0", "--autoplay"}, 2, "--rounds needs a whole number from 1 to 1000000, not \"0\""},
        {{"--speed", "1001", "--autoplay"}, 2, "--speed needs a whole number from 1 to 1000"},
        {{"--rounds", "3"}, 2, "--rounds, --headless, --speed and --shots go with --autoplay"},
        {{"--headless"}, 2, "go with --autoplay"},
        {{"--autoplay", "--headless", "--shots", "pictures"}, 2, "--headless draws nothing"},
        {{"--automation", "0"}, 0, "automation on 127.0.0.1:"},
        {{"--automation", "65536"}, 2, "--automation needs a port from 0 to 65535, not \"65536\""},
        {{"--automation", "http"}, 2, "--automation needs a port"},
        {{"--automation", "0", "--autoplay"}, 2, "--automation and --autoplay both drive the pointer: give one"},
        {{"--bogus"}, 2, "unknown argument \"--bogus\""},
        {{"--frames", "1", "extra"}, 2, "unknown argument \"extra\""},
    };
    // This moves the default store into the test's folder, so the cases that name no store leave
    // the user's own data alone.
    const std::vector<std::pair<std::string, std::string>> env{{"XDG_DATA_HOME", (folder / "xdg").string()}};
    for (const OptionCase& c : cases) {
        std::string line;
        // The brackets keep an empty argument visible in the trace: "--scene" with an empty value
        // shows as " [--scene] []".
        for (const std::string& arg : c.args) line += " [" + arg + "]";
        SCOPED_TRACE(line);
        auto withDisplay = env;
        withDisplay.insert(withDisplay.end(), dummies.begin(), dummies.end());
        std::vector<std::string> args = c.args;
        // The frame limit makes an accepted run end by itself, as runGame waits without a timeout.
        // Refused cases go without it, since a bare "--store" must stay the last word to lack its
        // value.
        if (c.status == 0) args.insert(args.end(), {"--frames", "1"});
        // The refused ones run without any display: an option's message must come first.
        const GameRun run = runGame(args, c.status == 0 ? withDisplay : std::vector<std::pair<std::string, std::string>>{
                                              {"XDG_DATA_HOME", (folder / "xdg").string()},
                                              {"SDL_VIDEODRIVER", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
                                    folder);
        EXPECT_EQ(run.status, c.status) << run.errors;
        const std::string& said = c.status == 0 ? run.output : run.errors;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        if (c.status != 0) {
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            EXPECT_EQ(said.rfind("quartet: ", 0), 0u) << said;
            EXPECT_FALSE(fs::exists(folder / "xdg")) << "a refused run made a store";
            EXPECT_FALSE(fs::exists(dataDir)) << "a refused run made a store";
        } else {
            EXPECT_EQ(run.errors, "");
        }
        // Accepted cases may leave stores behind. Without this clean-up, the next refused case
        // would find them and fail its check that nothing was made.
        fs::remove_all(folder / "xdg");
        fs::remove_all(dataDir);
    }
    // The accepted "shot.PNG" case wrote this picture directly in `folder`, outside the two paths
    // removed after each case, so it is still there to be read.
    int width = 0, height = 0;
    EXPECT_GT(coloursIn(folder / "shot.PNG", width, height), 32);
}

TEST_F(SdlGameTest, WithoutAnyDisplayItSaysSoInOneLine) {
    const GameRun run = runGame({"--frames", "1", "--store", (folder / "store.db").string()},
                                {{"SDL_VIDEODRIVER", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, folder);
    EXPECT_EQ(run.status, 2);
    // The whole text is compared, so any extra line from SDL or another library fails the test as
    // well.
    EXPECT_EQ(run.errors,
              "quartet: no display to show a window on (DISPLAY and WAYLAND_DISPLAY are not set); "
              "SDL_VIDEODRIVER=dummy runs the game without one\n");
    // The missing display must be noticed before the store is opened, or a run that never showed a
    // window would leave a file behind.
    EXPECT_FALSE(fs::exists(folder / "store.db"));
}

// The bot plays from the menu with no display at all, a line a round, and
// leaves the player's store alone.
TEST_F(SdlGameTest, TheBotWinsRoundsHeadlessWithoutAnyDisplay) {
    // No frame limit is given here: the run ends when the bot has played its three rounds.
    const GameRun run = runGame({"--autoplay", "--headless", "--rounds", "3", "--seed", "4"},
                                {{"SDL_VIDEODRIVER", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""},
                                 {"XDG_DATA_HOME", (folder / "xdg").string()}},
                                folder);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    int won = 0;
    // Counts the matches: each search starts one character past the last hit, and the loop stops
    // at npos before `at` is increased.
    for (std::size_t at = 0; (at = run.output.find(", won in ", at)) != std::string::npos; ++at) ++won;
    EXPECT_EQ(won, 3) << run.output;
    EXPECT_NE(run.output.find("round 3: "), std::string::npos) << run.output;
    // XDG_DATA_HOME points here, so a store opened at the default place would show up in this
    // folder.
    EXPECT_FALSE(fs::exists(folder / "xdg")) << "no store made for the bot";
}

}  // namespace
