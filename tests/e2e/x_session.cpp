/*
 * Forks and execs child processes, collects their exit statuses, and runs a private Xvfb server
 * for as long as its object lives. Every child goes through one exec helper; long-lived ones are
 * later ended by process id, while short commands are read to end of file and reaped on the spot.
 * The server's display number comes back through a pipe and becomes the DISPLAY of each xdotool
 * call.
 */
#include "x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace e2e {
namespace {

// Runs only in a forked child. An empty value removes the variable instead of setting it to
// nothing. If the exec fails, _exit(127) ends the child without running the exit handlers or
// flushing the stdio buffers copied from the parent.
[[noreturn]] void execute(const std::vector<std::string>& argv, const Environment& env) {
    for (const auto& [name, value] : env) {
        if (value.empty()) unsetenv(name.c_str());
        else setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

// Death by signal maps above 128, so SIGKILL (9) gives 137; the result is never negative, which
// leaves -1 free for "still running".
int statusOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

pid_t start(const std::vector<std::string>& argv, const Environment& env, const std::string& logFile) {
    const pid_t child = fork();
    if (child == 0) {
        const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        execute(argv, env);
    }
    return child;
}

int waitFor(pid_t pid, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        // Success also reaps the child, so its id must not be waited for or signalled afterwards.
        if (waitpid(pid, &status, WNOHANG) == pid) return statusOf(status);
        if (std::chrono::steady_clock::now() >= deadline) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void stop(pid_t pid, double grace) {
    // kill() with 0 or -1 would signal a whole group of processes, not one child.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    if (waitFor(pid, grace) >= 0) return;
    kill(pid, SIGKILL);
    waitFor(pid, grace);
}

int run(const std::vector<std::string>& argv, const Environment& env, std::string* output) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        dup2(pipeFds[1], STDOUT_FILENO);
        execute(argv, env);
    }
    // Read reports end of file only once every write end is closed, the parent's own included.
    close(pipeFds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    // Waiting comes after draining, since a child blocked on a full pipe would never exit.
    waitpid(child, &status, 0);
    if (output) *output = text;
    return statusOf(status);
}

VirtualDisplay::VirtualDisplay(int width, int height, const std::string& logFile) {
    // Xvfb picks a free display number and writes it to the descriptor given.
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        close(pipeFds[0]);
        const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        execute({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                 std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten", "tcp"},
                {});
    }
    // With this copy closed, a server that dies early ends the loop below at once instead of after
    // the ten-second poll.
    close(pipeFds[1]);
    pollfd waiting{pipeFds[0], POLLIN, 0};
    std::string number;
    char c = 0;
    while (poll(&waiting, 1, 10000) == 1 && read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeFds[0]);
    if (!number.empty()) name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() { stop(pid_); }

int VirtualDisplay::xdotool(const std::vector<std::string>& args, std::string* output) const {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    return run(argv, {{"DISPLAY", name_}}, output);
}

}  // namespace e2e
