#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "automation/driver.h"

namespace quartet::automation {

// The driver's listening socket on 127.0.0.1 only, and its clients. Every
// socket is non-blocking and served from poll(), which the game loop calls
// once a frame on its own thread: nothing here waits, and no other thread
// touches the engine.
class LoopbackServer {
public:
    static constexpr int kMaxClients = 8;
    // A client's first line (with the token) must be in by then, or it is
    // dropped; while every slot is taken, a new client takes the slot of the
    // longest-waiting one that has not given the token yet.
    static constexpr double kFirstLineSeconds = 2.0;
    // A client whose replies pile up beyond this (it reads none) is dropped.
    static constexpr std::size_t kMaxUnsent = 8 * 1024 * 1024;

    // Listens on 127.0.0.1:port (0: a free port the system picks). Null,
    // with the reason in `why`, when the port cannot be had.
    static std::unique_ptr<LoopbackServer> open(int port, Driver& driver, std::string& why);
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer();

    int port() const { return port_; }
    // Takes new clients, reads what they sent into the driver, writes its
    // replies, and drops clients that closed or were refused.
    void poll();
    std::size_t clients() const { return clients_.size(); }

private:
    struct Connection {
        int fd;
        Driver::ClientId id;
        std::string unsent;
        std::chrono::steady_clock::time_point connectedAt;
    };

    LoopbackServer(int fd, int port, Driver& driver) : listener_(fd), port_(port), driver_(driver) {}
    void accept();
    // False when the connection is to be dropped.
    bool read(Connection& connection);
    bool write(Connection& connection);
    // Tells the driver the client is gone and closes its socket.
    void drop(std::size_t index);

    int listener_;
    int port_;
    Driver& driver_;
    std::vector<Connection> clients_;
};

}  // namespace quartet::automation
