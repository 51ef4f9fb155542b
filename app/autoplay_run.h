#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "bot/autoplay.h"
#include "engine/engine.h"

namespace quartet::app {

// The bot's session as the desktop game runs it: one line a round on
// standard output, and pictures of the first round's moments for --shots.
class AutoplayRun {
public:
    AutoplayRun(engine::Engine& engine, const Options& options);

    // Before each frame; false once the session is over.
    bool beforeFrame();
    // After a pass has drawn: where to save the picture, or empty.
    std::string pictureWanted();
    // The process exit status: 0 when every round was won.
    int status() const;

private:
    engine::Engine& engine_;
    bot::Autoplay autoplay_;
    std::string shots_;
    int lost_ = 0;
    int picture_ = 0;      // pictures saved so far
    int lastPictureFrame_ = 0;
};

// Frames of 1/60 s back to back with no window, no sound and no pictures;
// the store and platform are the caller's. Returns the exit status.
int runHeadlessAutoplay(engine::Engine& engine, const Options& options);

}  // namespace quartet::app
