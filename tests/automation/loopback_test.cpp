// The driver's loopback socket and the session's private folder, with a real
// client socket and a headless engine, served the way the game loop does.
#include "automation/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "automation/session_folder.h"
#include "engine/headless/harness.h"
#include "game/move.h"
#include "scenes/all_scenes.h"
#include "scenes/mode_content.h"

namespace quartet::automation {
namespace {

using nlohmann::json;

// A headless game with its driver and server, all served from the test's own thread, so nothing
// answers a client unless pass() runs. The member order matters: driver is built from token and h,
// so both are declared before it. Destruction runs in reverse, so the server goes before the
// driver it was opened on.
struct Game {
    Game() : driver(h.engine, {token, ""}) {
        registerScenes(h.engine);
        // The round's time limit is stored before the scene is loaded, so the scene starts with it
        // already there.
        h.store.setInt("Time", 300);
        h.load(scenes::gameSceneIndex(GameType::Normal));
        std::string why;
        // Port 0 lets the system pick a free port, so tests running side by side don't collide;
        // clients then ask port() for the number. A failed open shows as a null server, which each
        // test asserts against first.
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

// Returns the connected socket, which the caller must close, or -1. The connect succeeds before
// the game has run a pass, because the kernel completes the handshake for a listening socket by
// itself; that is what lets one thread play both sides.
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
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would kill the test program. A failed ASSERT leaves only this function, so the calling test
    // runs on.
    ASSERT_EQ(::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
}

// Runs passes until a whole line arrives; "" with `closed` set when the game hung up.
std::string readLine(Game& game, int fd, bool* closed = nullptr) {
    std::string got;
    // At most 200 passes, so a reply that never comes ends in "" rather than a hang.
    for (int i = 0; i < 200; ++i) {
        game.pass();
        char c;
        for (;;) {
            // The read must not block, since this same thread has to run the next pass before a
            // reply can exist. Taking one byte at a time leaves whatever follows the newline in
            // the socket for the next call.
            const ssize_t n = ::recv(fd, &c, 1, MSG_DONTWAIT);
            if (n == 1) {
                if (c == '\n') return got;
                got += c;
                continue;
            }
            // Zero bytes means the other end closed; an unfinished line is dropped. A negative
            // result, usually nothing to read yet, falls through to the next pass.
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
    // An empty string makes json::parse throw, so a missing reply fails the test here too.
    const json refusal = json::parse(readLine(game, stranger));
    EXPECT_EQ(refusal["ok"], false);
    // The refusal arrives as a line first, so it takes a second read to see the hang-up.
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
    // The token is not repeated: giving it once covers the whole connection. The id comes back in
    // the reply, which ties the answer to its request.
    sendLine(client, R"({"cmd":"scene","id":2})");
    EXPECT_EQ(json::parse(readLine(game, client))["id"], 2);
    ::close(client);
}

// Passes of the loop for `seconds` of real time.
void passFor(Game& game, double seconds) {
    // The steady clock is used because a change to the system time must not stretch or cut the
    // wait.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        game.pass();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The error line a refused client is sent, and whether the game then hung up.
std::string refusalOf(Game& game, int fd, bool& closed) {
    // readLine only sets the flag and never clears it, so a value left from an earlier call is
    // cleared first.
    closed = false;
    const std::string line = readLine(game, fd, &closed);
    if (!closed) readLine(game, fd, &closed);
    // With exceptions off, text that is not JSON gives a discarded value, which is no object, so
    // the caller's comparison fails with the line itself in the message.
    const json reply = json::parse(line, nullptr, false);
    return reply.is_object() && reply["ok"] == false ? reply.value("error", "") : "<no refusal: " + line + ">";
}

TEST(AutomationSocket, AClientMustGiveItsTokenWithinTwoSecondsAndBlankLinesAreNoToken) {
    Game game;
    ASSERT_NE(game.server, nullptr);
    const int slow = connectTo(game.server->port());
    const std::string partial = R"({"token":")";
    // Sent without sendLine, which would add the newline: the client has begun its token but never
    // completes a line.
    ASSERT_EQ(::send(slow, partial.data(), partial.size(), MSG_NOSIGNAL), static_cast<ssize_t>(partial.size()));
    const int blank = connectTo(game.server->port());
    sendLine(blank, "");
    sendLine(blank, "  \r");
    const int late = connectTo(game.server->port());  // in time, if not at once

    bool closed = false;
    EXPECT_EQ(refusalOf(game, blank, closed), "wrong or missing token");
    EXPECT_TRUE(closed) << "a blank first line frees the slot at once";
    passFor(game, 1.0);
    sendLine(late, json({{"token", game.token}, {"cmd", "scene"}}).dump());
    EXPECT_EQ(json::parse(readLine(game, late))["ok"], true);
    EXPECT_EQ(game.server->clients(), 2u) << "the slow client is still within its two seconds";

    // About 1.0 + 1.2 = 2.2 seconds have now passed since slow connected, beyond its two, while
    // late gave its token after about one.
    passFor(game, 1.2);
    EXPECT_EQ(refusalOf(game, slow, closed), "no token within two seconds of connecting");
    EXPECT_TRUE(closed);
    EXPECT_EQ(game.server->clients(), 1u);
    // Given the token, a client may go quiet as long as it likes.
    sendLine(late, R"({"cmd":"scene","id":9})");
    EXPECT_EQ(json::parse(readLine(game, late))["id"], 9);
    for (const int fd : {slow, blank, late}) ::close(fd);
}

TEST(AutomationSocket, ClientsWithoutTheTokenCannotKeepOutOneWithIt) {
    Game game;
    ASSERT_NE(game.server, nullptr);
    std::vector<int> silent;
    for (int i = 0; i < LoopbackServer::kMaxClients; ++i) {
        silent.push_back(connectTo(game.server->port()));
        // A pass after each connection lets the server take them in one by one, which makes
        // silent.front() the longest waiting.
        game.pass();
    }
    ASSERT_EQ(game.server->clients(), static_cast<std::size_t>(LoopbackServer::kMaxClients));
    const int player = connectTo(game.server->port());
    sendLine(player, json({{"token", game.token}, {"cmd", "scene"}}).dump());
    EXPECT_EQ(json::parse(readLine(game, player))["ok"], true) << "the ninth client got a slot";
    bool closed = false;
    EXPECT_EQ(refusalOf(game, silent.front(), closed), "every slot is taken; the one without a token goes first");
    EXPECT_TRUE(closed) << "the longest-waiting client without a token made room";
    EXPECT_EQ(game.server->clients(), static_cast<std::size_t>(LoopbackServer::kMaxClients));

    // Slots held by clients that gave the token are theirs.
    std::vector<int> players{player};
    // Starts at 1 because the game has hung up on silent[0]. The remaining kMaxClients - 1 and
    // player then hold every slot with a token.
    for (std::size_t i = 1; i < silent.size(); ++i) {
        sendLine(silent[i], json({{"token", game.token}}).dump());
        EXPECT_EQ(json::parse(readLine(game, silent[i]))["ok"], true);
    }
    const int extra = connectTo(game.server->port());
    sendLine(extra, json({{"token", game.token}}).dump());
    readLine(game, extra, &closed);
    EXPECT_TRUE(closed) << "no slot is free and none is held without the token";
    sendLine(player, R"({"cmd":"scene","id":3})");
    EXPECT_EQ(json::parse(readLine(game, player))["id"], 3);
    for (const int fd : silent) ::close(fd);
    ::close(player);
    ::close(extra);
}

TEST(AutomationSocket, AClosedConnectionMidDragReleasesTheBall) {
    Game game;
    ASSERT_NE(game.server, nullptr);
    game.pass();
    const int client = connectTo(game.server->port());
    sendLine(client, json({{"token", game.token}}).dump());
    ASSERT_EQ(json::parse(readLine(game, client))["ok"], true);
    // The comma expression sends the request before reading its reply, so move can be const.
    const json move = json::parse((sendLine(client, R"({"cmd":"next_move"})"), readLine(game, client)));
    ASSERT_EQ(move["ok"], true) << move.dump();
    const engine::GameObject& ball = *game.h.scene().find(move["ball"].get<std::string>());
    sendLine(client, json({{"cmd", "pointer"}, {"action", "down"}, {"screen", move["screen"][0]}}).dump());
    readLine(game, client);
    // The press is held over two frames so that it reaches the ball before the connection drops.
    sendLine(client, R"({"cmd":"wait","frames":2})");
    readLine(game, client);
    ASSERT_TRUE(ball.get<Move>()->onmousedown);

    ::close(client);
    // The server learns of the closed socket only when polled, and the release needs frames to
    // reach the ball.
    for (int i = 0; i < 5; ++i) game.pass();
    EXPECT_EQ(game.server->clients(), 0u);
    EXPECT_FALSE(ball.get<Move>()->onmousedown);
    EXPECT_FALSE(game.h.engine.pointerHeld());
}

TEST(AutomationSession, TheTokenFileIsTheUsersAloneAndGoesWithTheSession) {
    // The process id keeps runs at the same time out of each other's folders.
    const std::filesystem::path base = std::filesystem::temp_directory_path() / ("driver-session-" + std::to_string(::getpid()));
    std::filesystem::create_directories(base);
    ::setenv("XDG_RUNTIME_DIR", base.c_str(), 1);
    const mode_t oldMask = ::umask(0);  // even with a permissive umask
    std::string why, tokenFile, folderPath;
    {
        auto folder = SessionFolder::make(why);
        ASSERT_TRUE(folder) << why;
        // Both paths are copied out of the inner scope, as they are checked again once folder is
        // destroyed.
        tokenFile = folder->tokenFile();
        folderPath = folder->path();
        EXPECT_EQ(std::filesystem::path(folderPath).parent_path(), base);
        struct stat file {}, dir{};
        ASSERT_EQ(::stat(tokenFile.c_str(), &file), 0);
        ASSERT_EQ(::stat(folderPath.c_str(), &dir), 0);
        // The mask strips the file type bits that st_mode also carries.
        EXPECT_EQ(file.st_mode & 0777, 0600u);
        EXPECT_EQ(dir.st_mode & 0777, 0700u);
        std::string written;
        std::ifstream(tokenFile) >> written;
        EXPECT_EQ(written, folder->token());
        // 64 hex digits stand for 32 bytes.
        EXPECT_EQ(written.size(), 64u);
        EXPECT_EQ(written.find_first_not_of("0123456789abcdef"), std::string::npos);
    }
    ::umask(oldMask);
    EXPECT_FALSE(std::filesystem::exists(tokenFile));
    EXPECT_FALSE(std::filesystem::exists(folderPath));
    std::set<std::string> tokens;
    // A set drops duplicates, so 20 entries mean that no two tokens were equal.
    for (int i = 0; i < 20; ++i) tokens.insert(newToken());
    EXPECT_EQ(tokens.size(), 20u);
    ::unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::remove_all(base);
}

}  // namespace
}  // namespace quartet::automation
