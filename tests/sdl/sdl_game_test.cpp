// The real desktop game on SDL's dummy video and audio drivers: it starts,
// draws its scenes, saves a screenshot and quits on its own.
#include <SDL.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct GameRun {
    int status = -1;
    std::string errors;
};

// Starts the game with `args` and extra environment, waits, and collects its stderr.
GameRun runGame(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& env,
            const fs::path& folder) {
    const fs::path errorFile = folder / "stderr.txt";
    const pid_t child = fork();
    if (child == 0) {
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        const int fd = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, STDERR_FILENO);
        std::vector<char*> argv{const_cast<char*>(QUARTET_GAME_BINARY)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(QUARTET_GAME_BINARY, argv.data());
        _exit(126);
    }
    GameRun run;
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(errorFile);
    run.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

class SdlGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quartet-game-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    const std::vector<std::pair<std::string, std::string>> dummies{{"SDL_VIDEODRIVER", "dummy"},
                                                                    {"SDL_AUDIODRIVER", "dummy"}};
    fs::path folder;
};

// Distinct colours in a BMP, or -1 if it cannot be read.
int coloursIn(const fs::path& bmp, int& width, int& height) {
    SDL_Surface* loaded = SDL_LoadBMP(bmp.c_str());
    if (!loaded) return -1;
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    width = shot->w;
    height = shot->h;
    std::set<Uint32> colours;
    for (int y = 0; y < shot->h; ++y)
        for (int x = 0; x < shot->w; ++x)
            colours.insert(*reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot->pixels) + y * shot->pitch + x * 4));
    SDL_FreeSurface(shot);
    return static_cast<int>(colours.size());
}

TEST_F(SdlGameTest, EverySceneStartsDrawsAndQuitsCleanly) {
    for (int scene = 0; scene <= 4; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        const fs::path shot = folder / ("scene" + std::to_string(scene) + ".bmp");
        const GameRun run = runGame({"--frames", "20", "--screenshot", shot.string(), "--store", (folder / "store.db").string(),
                                 "--scene", std::to_string(scene), "--seed", "11"},
                                dummies, folder);
        EXPECT_EQ(run.status, 0) << run.errors;
        int width = 0, height = 0;
        // Text, shapes and their anti-aliased edges make far more than a few colours.
        EXPECT_GT(coloursIn(shot, width, height), 32);
        EXPECT_EQ(width, 540);
        EXPECT_EQ(height, 960);
        EXPECT_EQ(run.errors.find("runs silent"), std::string::npos) << run.errors;
    }
    EXPECT_TRUE(fs::exists(folder / "store.db"));
}

TEST_F(SdlGameTest, RunsSilentWithoutAnAudioDeviceAndInMemoryWithoutAStore) {
    fs::create_directory(folder / "taken");
    std::ofstream(folder / "taken" / "file") << "x";
    const GameRun run = runGame({"--frames", "10", "--offline", "--store", (folder / "taken" / "file" / "store.db").string()},
                            {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "no-such-driver"}}, folder);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("runs silent"), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("kept in memory"), std::string::npos) << run.errors;
}

TEST_F(SdlGameTest, RefusesArgumentsItDoesNotKnow) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--frames", "ten"},
                                                 std::vector<std::string>{"--bogus"}, std::vector<std::string>{"--store"}}) {
        const GameRun run = runGame(args, dummies, folder);
        EXPECT_EQ(run.status, 2) << args[0];
        EXPECT_NE(run.errors.find("Usage:"), std::string::npos) << run.errors;
    }
}

}  // namespace
