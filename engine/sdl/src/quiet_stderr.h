#pragma once

namespace engine::sdl {

// While one lives, the process's standard error goes nowhere. The system
// libraries SDL loads (ALSA, the Wayland and sound clients) write their own
// diagnostics there while SDL probes for a device; our own one-line report
// of a failure follows once this has ended. Main-thread only.
class QuietStderr {
public:
    QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;
    ~QuietStderr();

private:
    int saved_ = -1;
};

}  // namespace engine::sdl
