#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

// Processes for the end-to-end tests: a virtual X display of the test's own,
// programs started on it, and xdotool. Every process is started here, known
// by its id, and stopped by that id.
namespace e2e {

using Environment = std::vector<std::pair<std::string, std::string>>;

// Starts `argv` with extra environment, stdout and stderr into `logFile`.
pid_t start(const std::vector<std::string>& argv, const Environment& env, const std::string& logFile);
// Waits up to `seconds` for the process to end; its exit status, or -1 if it is still running.
int waitFor(pid_t pid, double seconds);
// SIGTERM, then SIGKILL if it has not ended after `grace` seconds; reaps it.
void stop(pid_t pid, double grace = 3.0);
// Runs a command to its end; its exit status and standard output.
int run(const std::vector<std::string>& argv, const Environment& env, std::string* output = nullptr);

// An Xvfb server on a free display number, stopped when this ends.
class VirtualDisplay {
public:
    VirtualDisplay(int width, int height, const std::string& logFile);
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    bool ready() const { return !name_.empty(); }
    const std::string& name() const { return name_; }  // ":N"
    // xdotool on this display; its exit status and output.
    int xdotool(const std::vector<std::string>& args, std::string* output = nullptr) const;

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace e2e
