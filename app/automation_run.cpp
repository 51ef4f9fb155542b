/*
 * Sets up the session folder, the driver and the loopback server in that order, returning null at
 * the first failure, and from then on gives the driver its turn before the server is polled in
 * each frame.
 */
#include "app/automation_run.h"

#include <cstdio>

namespace quartet::app {

// folder_ is declared before driver_, so the token and path come from the member that is already
// filled, not from the parameter it was moved out of.
AutomationRun::AutomationRun(engine::Engine& engine, automation::SessionFolder folder)
    : folder_(std::move(folder)), driver_(engine, {folder_.token(), folder_.path()}) {}

std::unique_ptr<AutomationRun> AutomationRun::start(engine::Engine& engine, int port) {
    std::string why;
    auto folder = automation::SessionFolder::make(why);
    if (!folder) {
        std::fprintf(stderr, "quartet: no automation: %s\n", why.c_str());
        return nullptr;
    }
    std::unique_ptr<AutomationRun> run(new AutomationRun(engine, std::move(*folder)));
    run->server_ = automation::LoopbackServer::open(port, run->driver_, why);
    if (!run->server_) {
        std::fprintf(stderr, "quartet: no automation: %s\n", why.c_str());
        return nullptr;
    }
    std::printf("quartet: automation on 127.0.0.1:%d, token in %s\n", run->server_->port(), run->folder_.tokenFile().c_str());
    std::fflush(stdout);
    return run;
}

void AutomationRun::beforeFrame() {
    driver_.beforeFrame();
    server_->poll();
}

}  // namespace quartet::app
