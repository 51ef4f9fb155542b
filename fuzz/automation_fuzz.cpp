// The automation driver's message handling: whatever an authenticated client
// sends, in whatever pieces, every reply is one JSON object with "ok", there
// are never more replies than lines, the client is never dropped for what it
// sent, and once it goes no press is left held.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "automation/driver.h"
#include "engine/headless/harness.h"
#include "scenes/all_scenes.h"

namespace {

const std::string kToken(64, 'f');
// Frames run between pieces of input: waits longer than that simply do not end.
constexpr int kFramesBetweenPieces = 2;

int checkReplies(const std::string& replies) {
    int count = 0;
    std::istringstream lines(replies);
    for (std::string line; std::getline(lines, line); ++count) {
        const auto reply = nlohmann::json::parse(line, nullptr, false);
        if (reply.is_discarded() || !reply.is_object() || !reply.contains("ok") || !reply["ok"].is_boolean()) std::abort();
    }
    return count;
}

}  // namespace

// The input's first byte picks where the input is cut into pieces; the rest
// is what the client sends after its token.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t pieceSize = 1 + data[0] % 64;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

    engine::headless::Harness h(1);
    quartet::registerScenes(h.engine);
    h.store.setInt("Time", 300);
    h.load(0);
    quartet::automation::Driver driver(h.engine, {kToken, ""});
    const auto client = driver.connect();
    driver.receive(client, "{\"token\":\"" + kToken + "\"}\n");
    int replies = checkReplies(driver.takeReplies(client));
    if (replies != 1) std::abort();

    for (std::size_t at = 0; at < input.size(); at += pieceSize) {
        driver.receive(client, input.substr(at, pieceSize));
        for (int i = 0; i < kFramesBetweenPieces; ++i) {
            h.frame();
            driver.beforeFrame();
        }
        replies += checkReplies(driver.takeReplies(client));
        if (driver.refused(client)) std::abort();
    }
    std::size_t lines = 1;
    for (const char c : input) lines += c == '\n' ? 1 : 0;
    // An over-long line may be answered once before its end comes.
    if (static_cast<std::size_t>(replies) > lines + 1) std::abort();

    driver.disconnect(client);
    h.frame();
    if (h.engine.pointerHeld()) std::abort();
    return 0;
}
