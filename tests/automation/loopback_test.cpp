// The driver's loopback socket and the session's private folder, with a real
// client socket and a headless engine, served the way the game loop does.
#include "automation/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "automation/session_folder.h"
#include "engine/headless/harness.h"
#include "game/move.h"
#include "scenes/all_scenes.h"
#include "scenes/mode_content.h"

namespace quartet::automation {
namespace {

using nlohmann::json;

struct Game {
    Game() : driver(h.engine, {token, ""}) {
        registerScenes(h.engine);
        h.store.setInt("Time", 300);
        h.load(scenes::gameSceneIndex(GameType::Normal));
        std::string why;
        server = LoopbackServer::open(0, driver, why);
    }
    // One pass of the loop: the driver, then a frame.
    void pass() {
        driver.beforeFrame();
        server->poll();
        h.frame();
    }

    std::string token = newToken();
    engine::headless::Harness h;
    Driver driver;
    std::unique_ptr<LoopbackServer> server;
};

int connectTo(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void sendLine(int fd, const std::string& line) {
    const std::string bytes = line + "\n";
    ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
}

// Runs passes until a whole line arrives; "" with `closed` set when the game hung up.
std::string readLine(Game& game, int fd, bool* closed = nullptr) {
    std::string got;
    for (int i = 0; i < 200; ++i) {
        game.pass();
        char c;
        for (;;) {
            const ssize_t n = ::recv(fd, &c, 1, MSG_DONTWAIT);
            if (n == 1) {
                if (c == '\n') return got;
                got += c;
                continue;
            }
            if (n == 0) {
                if (closed) *closed = true;
                return "";
            }
            break;
        }
    }
    return "";
}

TEST(AutomationSocket, ListensOnLoopbackOnlyAndClosesAClientWithoutTheToken) {
    Game game;
    ASSERT_NE(game.server, nullptr);
    EXPECT_GT(game.server->port(), 0);

    const int stranger = connectTo(game.server->port());
    ASSERT_GE(stranger, 0);
    sendLine(stranger, R"({"cmd":"object","name":"GamePlay"})");
    bool closed = false;
    const json refusal = json::parse(readLine(game, stranger));
    EXPECT_EQ(refusal["ok"], false);
    readLine(game, stranger, &closed);
    EXPECT_TRUE(closed);
    ::close(stranger);

    const int client = connectTo(game.server->port());
    ASSERT_GE(client, 0);
    sendLine(client, json({{"token", game.token}, {"cmd", "scene"}}).dump());
    const json scene = json::parse(readLine(game, client));
    EXPECT_EQ(scene["ok"], true);
    EXPECT_EQ(scene["name"], "Normal");
    // A bad line later is an error, not the end of the connection.
    sendLine(client, "}{");
    EXPECT_EQ(json::parse(readLine(game, client))["ok"], false);
    sendLine(client, R"({"cmd":"scene","id":2})");
    EXPECT_EQ(json::parse(readLine(game, client))["id"], 2);
    ::close(client);
}

TEST(AutomationSocket, AClosedConnectionMidDragReleasesTheBall) {
    Game game;
    ASSERT_NE(game.server, nullptr);
    game.pass();
    const int client = connectTo(game.server->port());
    sendLine(client, json({{"token", game.token}}).dump());
    ASSERT_EQ(json::parse(readLine(game, client))["ok"], true);
    const json move = json::parse((sendLine(client, R"({"cmd":"next_move"})"), readLine(game, client)));
    ASSERT_EQ(move["ok"], true) << move.dump();
    const engine::GameObject& ball = *game.h.scene().find(move["ball"].get<std::string>());
    sendLine(client, json({{"cmd", "pointer"}, {"action", "down"}, {"screen", move["screen"][0]}}).dump());
    readLine(game, client);
    sendLine(client, R"({"cmd":"wait","frames":2})");
    readLine(game, client);
    ASSERT_TRUE(ball.get<Move>()->onmousedown);

    ::close(client);
    for (int i = 0; i < 5; ++i) game.pass();
    EXPECT_EQ(game.server->clients(), 0u);
    EXPECT_FALSE(ball.get<Move>()->onmousedown);
    EXPECT_FALSE(game.h.engine.pointerHeld());
}

TEST(AutomationSession, TheTokenFileIsTheUsersAloneAndGoesWithTheSession) {
    const std::filesystem::path base = std::filesystem::temp_directory_path() / ("driver-session-" + std::to_string(::getpid()));
    std::filesystem::create_directories(base);
    ::setenv("XDG_RUNTIME_DIR", base.c_str(), 1);
    const mode_t oldMask = ::umask(0);  // even with a permissive umask
    std::string why, tokenFile, folderPath;
    {
        auto folder = SessionFolder::make(why);
        ASSERT_TRUE(folder) << why;
        tokenFile = folder->tokenFile();
        folderPath = folder->path();
        EXPECT_EQ(std::filesystem::path(folderPath).parent_path(), base);
        struct stat file {}, dir{};
        ASSERT_EQ(::stat(tokenFile.c_str(), &file), 0);
        ASSERT_EQ(::stat(folderPath.c_str(), &dir), 0);
        EXPECT_EQ(file.st_mode & 0777, 0600u);
        EXPECT_EQ(dir.st_mode & 0777, 0700u);
        std::string written;
        std::ifstream(tokenFile) >> written;
        EXPECT_EQ(written, folder->token());
        EXPECT_EQ(written.size(), 64u);
        EXPECT_EQ(written.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    ::umask(oldMask);
    EXPECT_FALSE(std::filesystem::exists(tokenFile));
    EXPECT_FALSE(std::filesystem::exists(folderPath));
    std::set<std::string> tokens;
    for (int i = 0; i < 20; ++i) tokens.insert(newToken());
    EXPECT_EQ(tokens.size(), 20u);
    ::unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace quartet::automation
