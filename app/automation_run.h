#pragma once

#include <memory>
#include <optional>
#include <string>

#include "automation/driver.h"
#include "automation/loopback_server.h"
#include "automation/session_folder.h"
#include "engine/engine.h"

namespace quartet::app {

// The automation driver as the desktop game runs it (--automation PORT): a
// private folder with the token, the loopback socket, and the driver served
// once before every frame.
class AutomationRun {
public:
    // Null, with one line on standard error, when the folder or the port
    // cannot be had. Prints the one start-up line naming the port and the token file.
    static std::unique_ptr<AutomationRun> start(engine::Engine& engine, int port);

    void beforeFrame();
    std::string pictureWanted() { return driver_.pictureWanted(); }

private:
    AutomationRun(engine::Engine& engine, automation::SessionFolder folder);

    automation::SessionFolder folder_;
    automation::Driver driver_;
    std::unique_ptr<automation::LoopbackServer> server_;
};

}  // namespace quartet::app
