#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/engine.h"

namespace quartet::automation {

// The automation driver's side of the conversation with test clients: one
// JSON object a line each way, every request answered in order with
// {"ok": true, ...} or {"ok": false, "error": "..."} (and the request's "id",
// if it had one). The first line of a client must carry the session's token
// ("token"), or the client is refused. Input goes into the engine where the
// back end's pointer events go in; nothing here knows of sockets or windows.
//
// Main thread only: the loop calls beforeFrame() once before every frame, and
// feeds bytes in and takes replies out at the same point.
class Driver {
public:
    struct Settings {
        std::string token;
        // Where screenshots are saved; empty: this build takes none.
        std::string pictureFolder;
        // A longer line is answered with an error and skipped.
        std::size_t maxLine = 64 * 1024;
        // Bytes a client may have waiting behind a command still running.
        std::size_t maxBacklog = 1024 * 1024;
        // Pictures a client may have in the folder at once; it removes the
        // ones it has read to take more.
        std::size_t maxUnreadPictures = 16;
        // Adds the front end's own facts to the "view" reply (the page's
        // frames drawn and skipped); none when empty.
        std::function<void(nlohmann::json& view)> frontEndView = nullptr;
    };

    using ClientId = int;

    Driver(engine::Engine& engine, Settings settings);
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    // Takes away the pictures it saved, but for those a client asked to keep.
    ~Driver();

    ClientId connect();
    // Bytes as they came from the client; every complete line is handled at
    // once, or queued behind a command that waits for frames.
    void receive(ClientId client, std::string_view bytes);
    // The client has gone: a press it left down is released.
    void disconnect(ClientId client);
    // Reply lines produced since the last call.
    std::string takeReplies(ClientId client);
    // True once the client must be dropped (no token, or too much sent);
    // its last reply says why.
    bool refused(ClientId client) const;
    // True once the client's first line carried the token.
    bool authenticated(ClientId client) const;
    // Refuses the client, with `why` as its last reply.
    void refuse(ClientId client, const std::string& why);

    // Before each frame: ends the waits that are over and handles the lines
    // queued behind them.
    void beforeFrame();
    // After a frame was drawn: a PNG file to save that picture to, or empty.
    std::string pictureWanted();

private:
    enum class Waiting { Nothing, Frames, TapRelease, Picture };
    struct Client {
        std::string partial;        // bytes of a line not yet ended
        bool skippingLine = false;  // dropping the rest of an over-long line
        std::deque<std::string> queued;  // complete lines waiting behind a command
        std::size_t queuedBytes = 0;
        std::string replies;
        bool authenticated = false;
        bool refused = false;
        bool holdsPointer = false;  // pressed and not yet released through this client
        engine::Vec2 lastPixel{};   // where this client last put the pointer
        Waiting waiting = Waiting::Nothing;
        std::uint64_t until = 0;  // the frame count that ends the wait
        engine::Vec2 tapAt{};
        std::string picture;
        bool pictureHandedOut = false;
        bool keepPicture = false;
        std::vector<std::string> pictures;  // saved for this client, maybe still unread
        nlohmann::json pending;  // the reply waiting for the wait's end
    };

    void handleLine(Client& client, std::string_view line);
    bool sameToken(const std::string& offered) const;
    void runQueued(Client& client);
    void reply(Client& client, nlohmann::json message);
    nlohmann::json run(Client& client, const nlohmann::json& request);
    // Ends `client`'s wait if it is over; true when it did.
    bool finishWait(Client& client);

    nlohmann::json sceneInfo() const;
    nlohmann::json objectList() const;
    nlohmann::json objectInfo(const nlohmann::json& request) const;
    nlohmann::json pointer(Client& client, const nlohmann::json& request);
    nlohmann::json tap(Client& client, const nlohmann::json& request);
    nlohmann::json wait(Client& client, const nlohmann::json& request);
    nlohmann::json storedValue(const nlohmann::json& request) const;
    nlohmann::json screenshot(Client& client, const nlohmann::json& request);
    nlohmann::json nextMove() const;
    nlohmann::json undo();
    nlohmann::json restart();
    nlohmann::json hint();
    nlohmann::json view() const;
    nlohmann::json adCard() const;
    nlohmann::json quit();

    engine::Engine& engine_;
    Settings settings_;
    std::map<ClientId, Client> clients_;
    ClientId nextClient_ = 1;
    int pictures_ = 0;
    std::map<std::string, bool> saved_;  // every picture saved, and whether it is kept at exit
};

}  // namespace quartet::automation
