#include "automation_bridge.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "automation/driver.h"
#include "engine/engine.h"
#include "engine/web/web_renderer.h"

// window.quartetAutomation, over quartet_web_automation and its replies (automation_bridge.js).
extern "C" void qw_expose_automation();

namespace quartet::web {
namespace {

// The page's one client. The driver still wants its first line to carry a
// token; the bridge makes one, sends it itself and never hands it out.
struct Bridge {
    std::unique_ptr<automation::Driver> driver;
    automation::Driver::ClientId client = 0;
    std::string token;
    bool connected = false;

    void connect() {
        connected = true;
        client = driver->connect();
        driver->receive(client, "{\"token\":\"" + token + "\"}\n");
        driver->takeReplies(client);  // the greeting is ours, not the page's
    }
};

Bridge* bridge = nullptr;
std::string request;

}  // namespace

std::function<void()> installAutomation(engine::Engine& engine, const engine::web::WebRenderer& renderer) {
    bridge = new Bridge;
    char word[17];
    std::snprintf(word, sizeof word, "%08x%08x", static_cast<unsigned>(emscripten_random() * 4294967295.0),
                  static_cast<unsigned>(emscripten_random() * 4294967295.0));
    bridge->token = word;
    // No picture folder: the page takes no screenshots through the driver.
    automation::Driver::Settings settings{bridge->token, {}};
    // Frames put on the canvas, and frames left alone as unchanged.
    settings.frontEndView = [&renderer](nlohmann::json& view) {
        view["drawn"] = renderer.framesDrawn();
        view["skipped"] = renderer.framesSkipped();
    };
    bridge->driver = std::make_unique<automation::Driver>(engine, std::move(settings));
    // The page's client connects with its first request, not before the first frame.
    qw_expose_automation();
    return [] { bridge->driver->beforeFrame(); };
}

}  // namespace quartet::web

// Room for the page to write one request into, as UTF-8 ending in a zero.
extern "C" EMSCRIPTEN_KEEPALIVE char* quartet_web_automation_buffer(int size) {
    quartet::web::request.assign(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    return quartet::web::request.data();
}

// The request in the buffer (the script adds no line end and refuses line
// breaks); returns the reply lines ready now, each ending in "\n".
extern "C" EMSCRIPTEN_KEEPALIVE const char* quartet_web_automation() {
    static std::string text;
    auto* b = quartet::web::bridge;
    if (!b->connected) b->connect();
    b->driver->receive(b->client, std::string(quartet::web::request.c_str()) + "\n");
    text = b->driver->takeReplies(b->client);
    // A page that piled up too much behind a wait is refused like any client:
    // it gets the reason, the word "dropped" on a line of its own (the
    // requests queued behind are gone), and the next request starts afresh.
    if (b->driver->refused(b->client)) {
        text += "dropped\n";
        b->driver->disconnect(b->client);
        b->connect();
    }
    return text.c_str();
}

// Reply lines that came since the last call (answers to waits, taps).
extern "C" EMSCRIPTEN_KEEPALIVE const char* quartet_web_automation_replies() {
    static std::string text;
    auto* b = quartet::web::bridge;
    if (!b->connected) b->connect();
    text = b->driver->takeReplies(b->client);
    return text.c_str();
}
