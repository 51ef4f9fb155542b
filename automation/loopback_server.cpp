/*
 * Carries bytes between local TCP clients and the driver. Each poll() accepts newcomers, then
 * takes every client in turn: read into the driver, check the token deadline, send replies, drop
 * if needed. A connection's id ties its socket to the driver's state for it, so the two are always
 * released together. read() and write() only report whether a client may stay; the removal itself
 * is left to their callers.
 */
#include "automation/loopback_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quartet::automation {
namespace {

bool makeNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL, 0);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

bool wouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK; }

}  // namespace

// The listener must be non-blocking because accept() loops until no client is waiting. getsockname
// comes after bind so that port 0 is replaced by the port the system picked.
std::unique_ptr<LoopbackServer> LoopbackServer::open(int port, Driver& driver, std::string& why) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        why = std::string("no socket: ") + std::strerror(errno);
        return nullptr;
    }
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never another interface
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, kMaxClients) != 0 ||
        !makeNonBlocking(fd) || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The reason is built before the close, which could overwrite errno.
        why = "cannot listen on 127.0.0.1:" + std::to_string(port) + " (" + std::strerror(errno) + ")";
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<LoopbackServer>(new LoopbackServer(fd, ntohs(address.sin_port), driver));
}

LoopbackServer::~LoopbackServer() {
    for (Connection& connection : clients_) {
        driver_.disconnect(connection.id);
        ::close(connection.fd);
    }
    ::close(listener_);
}

void LoopbackServer::accept() {
    for (;;) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;  // none waiting (or a transient failure: next frame)
        if (clients_.size() >= static_cast<std::size_t>(kMaxClients)) {
            // Clients without the token cannot keep out one that may have it.
            std::size_t oldest = clients_.size();
            // An index equal to the list's size means none found yet. Clients that gave the token
            // are passed over, so if all have, the newcomer is closed instead.
            for (std::size_t i = 0; i < clients_.size(); ++i)
                if (!driver_.authenticated(clients_[i].id) &&
                    (oldest == clients_.size() || clients_[i].connectedAt < clients_[oldest].connectedAt))
                    oldest = i;
            if (oldest == clients_.size()) {
                ::close(fd);
                continue;
            }
            // The order matters: the refusal has to be in the replies before write() takes them,
            // and drop() ends the driver's side of the client.
            driver_.refuse(clients_[oldest].id, "every slot is taken; the one without a token goes first");
            write(clients_[oldest]);
            drop(oldest);
        }
        clients_.push_back({fd, driver_.connect(), {}, std::chrono::steady_clock::now()});
    }
}

void LoopbackServer::drop(std::size_t index) {
    driver_.disconnect(clients_[index].id);
    ::close(clients_[index].fd);
    clients_.erase(clients_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Reads until the socket is empty, handing over pieces that may end in the middle of a line. A
// refused client still returns true, so that poll() goes on to send the reason.
bool LoopbackServer::read(Connection& connection) {
    char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::recv(connection.fd, buffer, sizeof buffer, 0);
        if (got > 0) {
            driver_.receive(connection.id, std::string_view(buffer, static_cast<std::size_t>(got)));
            if (driver_.refused(connection.id)) return true;  // the rest is not read
            continue;
        }
        if (got == 0) return false;  // the client closed its end
        if (errno == EINTR) continue;
        return wouldBlock();
    }
}

// Whatever the socket does not take stays queued: if 60 of 100 bytes go out, 40 wait for the next
// poll. The size limit is tested after sending, so it counts only that backlog. MSG_NOSIGNAL turns
// a vanished peer into an error return instead of a SIGPIPE that would end the process.
bool LoopbackServer::write(Connection& connection) {
    connection.unsent += driver_.takeReplies(connection.id);
    while (!connection.unsent.empty()) {
        const ssize_t sent = ::send(connection.fd, connection.unsent.data(), connection.unsent.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            connection.unsent.erase(0, static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && wouldBlock()) break;
        return false;
    }
    return connection.unsent.size() <= kMaxUnsent;
}

void LoopbackServer::poll() {
    accept();
    const auto now = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < clients_.size();) {
        Connection& connection = clients_[i];
        bool keep = read(connection);
        // Tested after the read, so a token that has already arrived counts even when the deadline
        // has just passed.
        if (!driver_.authenticated(connection.id) &&
            std::chrono::duration<double>(now - connection.connectedAt).count() > kFirstLineSeconds)
            driver_.refuse(connection.id, "no token within two seconds of connecting");
        // write() stands first so that it runs even when the read ended the connection; a client
        // that closed only its sending side still gets its replies.
        keep = write(connection) && keep;
        // A refused client is sent the reason (as far as the socket takes it), then cut off.
        if (driver_.refused(connection.id)) keep = false;
        if (keep) {
            ++i;
            continue;
        }
        // Erasing moves the next client into this index, so i stays put; the connection reference
        // must not be used after this.
        drop(i);
    }
}

}  // namespace quartet::automation
