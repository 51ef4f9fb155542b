/*
 * Turns lines of JSON from test clients into actions on a running engine and collects the replies.
 * receive() cuts the bytes into lines, handleLine() checks the token and parses, run() picks the
 * command by name, and reply() appends to the text that takeReplies() hands over. A command that
 * needs frames sets the client's waiting state, and its answer is held in pending until
 * beforeFrame() finds the wait over; lines that arrive meanwhile are queued, which keeps answers
 * in request order. Waits and queues belong to one client, but the engine's pointer is shared by
 * them all. Commands fail by throwing Refusal, which becomes the error reply.
 */
#include "automation/driver.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "automation/game_view.h"
#include "bot/next_move.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/field_sink.h"
#include "engine/local_ad_service.h"
#include "engine/ui.h"
#include "engine/visuals.h"
#include "game/round_tools.h"

namespace quartet::automation {
namespace {

using nlohmann::json;

// The longest wait one request may ask for: ten minutes of frames.
constexpr std::int64_t kMaxWaitFrames = 60 * 60 * 10;
// Coordinates beyond this are a client's mistake, not a place on any screen.
constexpr double kMaxCoordinate = 1.0e6;

// A request the driver cannot carry out; its text is the error reply.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

json vec(engine::Vec3 v) { return json::array({v.x, v.y, v.z}); }
json vec(engine::Vec2 v) { return json::array({v.x, v.y}); }

// A behaviour's class name without its namespaces ("GamePlay").
std::string typeName(const engine::Behaviour& behaviour) {
    // typeid through a reference to a polymorphic class names the object's real class, not
    // Behaviour.
    const char* mangled = typeid(behaviour).name();
    int status = 0;
    // The demangled text is allocated with malloc, hence std::free as the deleter. If demangling
    // fails, the mangled name is used as it is.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    const auto colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

// Collects a behaviour's published fields as one JSON object.
class JsonFields final : public engine::FieldSink {
public:
    json fields = json::object();
    void boolean(std::string_view name, bool value) override { fields[std::string(name)] = value; }
    void integer(std::string_view name, std::int64_t value) override { fields[std::string(name)] = value; }
    void number(std::string_view name, double value) override {
        // JSON has no way to write NaN or infinity, so either becomes null.
        fields[std::string(name)] = std::isfinite(value) ? json(value) : json(nullptr);
    }
    void text(std::string_view name, std::string_view value) override {
        fields[std::string(name)] = std::string(value);
    }
    void object(std::string_view name, const engine::ObjectRef& value) override {
        // Another object is given by its name only, and an empty reference as null.
        fields[std::string(name)] = value ? json(value->name()) : json(nullptr);
    }
};

// The result points into `request`, so it must not be kept longer than the request itself.
const json& required(const json& request, const char* key) {
    const auto at = request.find(key);
    if (at == request.end()) throw Refusal(std::string("missing \"") + key + "\"");
    return *at;
}

std::string requiredText(const json& request, const char* key) {
    const json& value = required(request, key);
    if (!value.is_string()) throw Refusal(std::string("\"") + key + "\" must be a string");
    return value.get<std::string>();
}

engine::Vec2 pointOf(const json& value, const char* key) {
    // The array and size tests come first because indexing a const JSON array past its end is
    // undefined.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        throw Refusal(std::string("\"") + key + "\" must be [x, y]");
    const double x = value[0].get<double>(), y = value[1].get<double>();
    // Written as "not within range" so that a NaN, which fails every such comparison, would be
    // refused too. The test is on the doubles, before they are narrowed to float.
    if (!(std::abs(x) <= kMaxCoordinate && std::abs(y) <= kMaxCoordinate))
        throw Refusal(std::string("\"") + key + "\" is out of range");
    return {static_cast<float>(x), static_cast<float>(y)};
}

// The text's valid UTF-8, so that a reply can always be written: object
// names and labels are the game's, but a client's key may be anything.
std::string printable(std::string_view text) {
    std::string out;
    for (const char c : text) out += (static_cast<unsigned char>(c) < 0x80) ? c : '?';
    return out;
}

}  // namespace

// The engine is held by reference and must outlive the driver's use of it.
Driver::Driver(engine::Engine& engine, Settings settings) : engine_(engine), settings_(std::move(settings)) {}

Driver::ClientId Driver::connect() {
    // Ids count up from 1 and are not given out again, so a late call with an old id finds no
    // client instead of reaching a newer one.
    const ClientId id = nextClient_++;
    clients_[id];
    return id;
}

void Driver::disconnect(ClientId id) {
    const auto at = clients_.find(id);
    if (at == clients_.end()) return;
    // A drag cut off by a lost connection must not leave its ball held.
    if (at->second.holdsPointer) {
        // The pointer is moved back first, because another client may have moved it since this
        // one's last event.
        engine_.pointerMove(at->second.lastPixel);
        engine_.pointerUp(at->second.lastPixel);
    }
    // Queued lines and a held answer go with the client. Pictures already listed in saved_ stay
    // there, so the destructor still deals with them.
    clients_.erase(at);
}

std::string Driver::takeReplies(ClientId id) {
    const auto at = clients_.find(id);
    if (at == clients_.end()) return {};
    // Leaves the buffer empty, so each reply is handed out once and the caller must keep what it
    // has not yet sent.
    return std::exchange(at->second.replies, std::string());
}

bool Driver::refused(ClientId id) const {
    const auto at = clients_.find(id);
    // An unknown id counts as refused here and as not authenticated below.
    return at == clients_.end() || at->second.refused;
}

bool Driver::authenticated(ClientId id) const {
    const auto at = clients_.find(id);
    return at != clients_.end() && at->second.authenticated;
}

void Driver::refuse(ClientId id, const std::string& why) {
    const auto at = clients_.find(id);
    // Only the first refusal is reported; a client already refused keeps the reason it was given.
    if (at == clients_.end() || at->second.refused) return;
    reply(at->second, {{"ok", false}, {"error", why}});
    at->second.refused = true;
}

Driver::~Driver() {
    std::error_code ignored;
    // The error_code form of remove does not throw, and a picture the client has already deleted
    // is no error.
    for (const auto& [file, keep] : saved_)
        if (!keep) std::filesystem::remove(file, ignored);
}

// An indent of -1 writes the message on one line, and line breaks inside strings are escaped, so
// the added newline is the only one. Invalid UTF-8 is replaced instead of throwing.
void Driver::reply(Client& client, json message) { client.replies += message.dump(-1, ' ', false, json::error_handler_t::replace) + "\n"; }

void Driver::receive(ClientId id, std::string_view bytes) {
    const auto at = clients_.find(id);
    if (at == clients_.end()) return;
    Client& client = at->second;
    // Bytes may be cut anywhere: a line that arrives in two pieces grows in `partial` until its
    // newline comes, and one call may hold several lines. A refusal stops the loop and drops the
    // rest.
    while (!bytes.empty() && !client.refused) {
        const auto end = bytes.find('\n');
        // Without a newline `end` is npos, and substr then takes all that is left.
        const std::string_view piece = bytes.substr(0, end);
        if (!client.skippingLine) client.partial.append(piece);
        // Checked before the newline is acted on, so a line that never ends is caught as well.
        // From then on skippingLine keeps its further pieces out of `partial`, so the error is
        // sent once for the line.
        if (client.partial.size() > settings_.maxLine) {
            client.partial.clear();
            client.skippingLine = true;
            reply(client, {{"ok", false}, {"error", "line too long (at most " + std::to_string(settings_.maxLine) + " bytes)"}});
            // The first line must carry the token, so one too long to be read ends the
            // conversation.
            if (!client.authenticated) client.refused = true;
        }
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
        // This newline ends the over-long line; what follows it is read as a fresh request.
        if (client.skippingLine) {
            client.skippingLine = false;
            continue;
        }
        std::string line = std::exchange(client.partial, std::string());
        // While a command waits, or older lines are still queued, a new line goes to the back, or
        // its answer would overtake theirs.
        if (client.waiting != Waiting::Nothing || !client.queued.empty()) {
            // The extra 1 stands for the newline, so even empty lines use up the backlog.
            // runQueued() must subtract the same amount.
            client.queuedBytes += line.size() + 1;
            client.queued.push_back(std::move(line));
            if (client.queuedBytes > settings_.maxBacklog) {
                reply(client, {{"ok", false}, {"error", "too many requests waiting; closing"}});
                // beforeFrame() passes over refused clients, so the queued lines are not run and
                // the held answer is not sent.
                client.refused = true;
            }
            continue;
        }
        handleLine(client, line);
    }
}

void Driver::runQueued(Client& client) {
    // Stops as soon as a line starts a new wait. With "tap", "scene" queued, the tap runs now and
    // "scene" only after the tap has been answered.
    while (client.waiting == Waiting::Nothing && !client.queued.empty() && !client.refused) {
        const std::string line = std::move(client.queued.front());
        client.queued.pop_front();
        client.queuedBytes -= line.size() + 1;
        handleLine(client, line);
    }
}

void Driver::handleLine(Client& client, std::string_view line) {
    // Accepts lines that end in "\r\n"; the newline itself was cut off by receive().
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) {
        // Blank lines are nothing, once the token is in; before, they would
        // hold a slot without ever giving it.
        if (!client.authenticated) {
            reply(client, {{"ok", false}, {"error", "wrong or missing token"}});
            client.refused = true;
        }
        return;
    }
    // With exceptions turned off, bad JSON gives a discarded value, which is tested next.
    json request = json::parse(line, nullptr, false);
    if (request.is_discarded() || !request.is_object()) {
        reply(client, {{"ok", false}, {"error", request.is_discarded() ? "not JSON" : "not a JSON object"}});
        if (!client.authenticated) client.refused = true;
        return;
    }
    // Needed once per client; later lines may leave the token out. A wrong one refuses the client
    // at once, with no second try.
    if (!client.authenticated) {
        const auto token = request.find("token");
        if (token == request.end() || !token->is_string() || !sameToken(token->get<std::string>())) {
            reply(client, {{"ok", false}, {"error", "wrong or missing token"}});
            client.refused = true;
            return;
        }
        client.authenticated = true;
        // A line with only the token gets a plain ok. One that also has "cmd" goes on below, so a
        // single line can sign in and run a command.
        if (!request.contains("cmd")) {
            json hello = {{"ok", true}};
            if (request.contains("id")) hello["id"] = request["id"];
            reply(client, hello);
            return;
        }
    }
    json answer;
    // Just these two kinds of exception become replies. Any other leaves through receive() or
    // beforeFrame(), so a command should report its failures as Refusal.
    try {
        answer = run(client, request);
    } catch (const Refusal& why) {
        answer = {{"ok", false}, {"error", why.what()}};
    } catch (const json::exception& why) {
        answer = {{"ok", false}, {"error", std::string("bad request: ") + why.what()}};
    }
    // Added before the answer may be put aside, so a delayed reply carries its id too. The id may
    // be any JSON value and is returned unchanged.
    if (request.contains("id")) answer["id"] = request["id"];
    // run() may have started a wait, and then the answer is held until finishWait(). A command
    // must therefore set `waiting` after its last check: a refusal thrown later would be held back
    // as well.
    if (client.waiting != Waiting::Nothing) {
        client.pending = std::move(answer);
        return;
    }
    reply(client, std::move(answer));
}

bool Driver::sameToken(const std::string& offered) const {
    // Every byte is compared, so the time taken does not tell how much matched.
    const std::string& token = settings_.token;
    // An empty session token matches nothing, so a driver set up without one lets no client in.
    if (token.empty() || offered.size() != token.size()) return false;
    // Equal bytes XOR to 0, and OR keeps every bit that was ever set: 'a' against 'c' leaves 2,
    // and no later match can clear it.
    unsigned difference = 0;
    for (std::size_t i = 0; i < token.size(); ++i)
        difference |= static_cast<unsigned char>(offered[i]) ^ static_cast<unsigned char>(token[i]);
    return difference == 0;
}

json Driver::run(Client& client, const json& request) {
    // Names are matched exactly, including case. The commands handed `client` are those that wait
    // for frames or press the pointer.
    const std::string command = requiredText(request, "cmd");
    if (command == "scene") return sceneInfo();
    if (command == "objects") return objectList();
    if (command == "object") return objectInfo(request);
    if (command == "pointer") return pointer(client, request);
    if (command == "tap") return tap(client, request);
    if (command == "wait") return wait(client, request);
    if (command == "store") return storedValue(request);
    if (command == "screenshot") return screenshot(client, request);
    if (command == "next_move") return nextMove();
    if (command == "undo") return undo();
    if (command == "restart") return restart();
    if (command == "hint") return hint();
    if (command == "view") return view();
    if (command == "ad") return adCard();
    if (command == "quit") return quit();
    throw Refusal("unknown command \"" + printable(command) + "\"");
}

json Driver::sceneInfo() const {
    const engine::Scene* scene = engine_.scene();
    json out = {{"ok", true}, {"frame", engine_.frameCount()}, {"loading", engine_.loadPending()}};
    // No scene is a normal answer here, with nulls, so a client can ask during a load;
    // objectList() refuses in that case.
    if (!scene) {
        out["index"] = nullptr;
        out["name"] = nullptr;
        return out;
    }
    out["index"] = scene->buildIndex();
    out["name"] = engine_.sceneName(scene->buildIndex());
    return out;
}

json Driver::objectList() const {
    const engine::Scene* scene = engine_.scene();
    if (!scene) throw Refusal("no scene is loaded");
    json objects = json::array();
    for (const auto& object : scene->objects()) {
        // A destroyed object can still be in the scene's list and is left out, as findObject()
        // also does.
        if (object->isDestroyed()) continue;
        objects.push_back({{"name", object->name()}, {"active", object->activeInHierarchy()}});
    }
    return {{"ok", true}, {"objects", std::move(objects)}};
}

namespace {

const engine::GameObject& findObject(const engine::Engine& engine, const std::string& name) {
    // A missing scene and an unknown name end in the same refusal.
    const engine::GameObject* object = engine.scene() ? engine.scene()->find(name) : nullptr;
    if (!object || object->isDestroyed()) throw Refusal("no object named \"" + printable(name) + "\"");
    return *object;
}

// Where the pointer touches an object: UI on the fitted canvas, the rest
// through the main camera.
engine::Vec2 screenOf(const engine::Engine& engine, const engine::GameObject& object) {
    const engine::Vec3 p = object.position();
    // A canvas object's x and y are already canvas units, so no camera is needed for it.
    if (object.get<engine::CanvasItem>()) return engine.canvasToScreen({p.x, p.y});
    const engine::Camera* camera = engine.scene() ? engine.scene()->mainCamera() : nullptr;
    if (!camera) throw Refusal("the scene has no main camera");
    return camera->worldToScreen(p, engine.screen());
}

}  // namespace

json Driver::objectInfo(const json& request) const {
    const engine::GameObject& object = findObject(engine_, requiredText(request, "name"));
    json out = {{"name", object.name()},
                {"active", object.activeInHierarchy()},
                {"activeSelf", object.activeSelf()},
                {"position", vec(object.position())},
                {"scale", vec(object.localScale())},
                {"label", object.label()}};
    if (const auto* text = object.get<engine::TextLabel>()) out["text"] = text->text;
    // The same conditions under which screenOf() would throw are tested first, so an object in a
    // scene without a camera is still described, just without "screen".
    if (object.get<engine::CanvasItem>() || (engine_.scene() && engine_.scene()->mainCamera()))
        out["screen"] = vec(screenOf(engine_, object));
    json behaviours = json::array();
    for (const engine::Behaviour* behaviour : object.behaviours()) {
        // A new collector for each behaviour, so that fields of the same name on two behaviours do
        // not overwrite each other.
        JsonFields fields;
        behaviour->inspect(fields);
        behaviours.push_back({{"type", typeName(*behaviour)}, {"fields", std::move(fields.fields)}});
    }
    out["behaviours"] = std::move(behaviours);
    return {{"ok", true}, {"object", std::move(out)}};
}

json Driver::pointer(Client& client, const json& request) {
    const std::string action = requiredText(request, "action");
    if (action != "down" && action != "move" && action != "up")
        throw Refusal("\"action\" must be \"down\", \"move\" or \"up\"");
    engine::Vec2 pixel;
    // If several kinds of point are given, "screen" wins over "world", and "world" over "canvas".
    if (request.contains("screen")) {
        pixel = pointOf(request["screen"], "screen");
    } else if (request.contains("world")) {
        const engine::Vec2 world = pointOf(request["world"], "world");
        const engine::Camera* camera = engine_.scene() ? engine_.scene()->mainCamera() : nullptr;
        if (!camera) throw Refusal("the scene has no main camera");
        // World points are taken to lie at z = 0.
        pixel = camera->worldToScreen({world.x, world.y, 0.0f}, engine_.screen());
    } else if (request.contains("canvas")) {
        pixel = engine_.canvasToScreen(pointOf(request["canvas"], "canvas"));
    } else {
        throw Refusal("give the point as \"screen\", \"world\" or \"canvas\": [x, y]");
    }
    // Straight into the engine's pointer, where the window's mouse and touch
    // events go, and as they go: a button or finger event moves the pointer first.
    client.lastPixel = pixel;
    engine_.pointerMove(pixel);
    if (action == "down") {
        engine_.pointerDown(pixel);
        // Remembered so that disconnect() can release the press; "move" leaves it as it is. The
        // answer does not wait for a frame, so a client that wants one between down and up must
        // send "wait".
        client.holdsPointer = true;
    } else if (action == "up") {
        engine_.pointerUp(pixel);
        client.holdsPointer = false;
    }
    return {{"ok", true}, {"screen", vec(pixel)}};
}

json Driver::tap(Client& client, const json& request) {
    const engine::GameObject& object = findObject(engine_, requiredText(request, "name"));
    if (!object.activeInHierarchy()) throw Refusal("\"" + object.name() + "\" is not active");
    const engine::Vec2 at = screenOf(engine_, object);
    engine_.pointerMove(at);
    engine_.pointerDown(at);
    client.holdsPointer = true;
    client.lastPixel = at;
    // Released after the press has had its frame; answered once the release has had one too.
    client.waiting = Waiting::TapRelease;
    // With the frame count at 100, the press is made now, finishWait() releases at 101, and the
    // answer goes out at 102.
    client.until = engine_.frameCount() + 1;
    client.tapAt = at;
    return {{"ok", true}, {"screen", vec(at)}};
}

json Driver::wait(Client& client, const json& request) {
    const json& frames = required(request, "frames");
    // Read as signed, an integer too big for 64 signed bits turns negative and is refused with the
    // rest. A value such as 1.0 is refused too, since it parses as a float.
    if (!frames.is_number_integer() || frames.get<std::int64_t>() < 0 || frames.get<std::int64_t>() > kMaxWaitFrames)
        throw Refusal("\"frames\" must be a whole number from 0 to " + std::to_string(kMaxWaitFrames));
    const auto count = frames.get<std::uint64_t>();
    // Zero frames starts no wait and is answered at once. With 3 frames asked at count 100, the
    // answer comes when the count reaches 103.
    if (count > 0) {
        client.waiting = Waiting::Frames;
        client.until = engine_.frameCount() + count;
    }
    return {{"ok", true}};
}

json Driver::storedValue(const json& request) const {
    const std::string key = requiredText(request, "key");
    const std::string kind = requiredText(request, "kind");
    json value;
    if (kind == "int") {
        value = engine_.store().getInt(key);
    } else if (kind == "float") {
        const float f = engine_.store().getFloat(key);
        value = std::isfinite(f) ? json(f) : json(nullptr);
    } else if (kind == "string") {
        value = engine_.store().getString(key);
    } else {
        throw Refusal("\"kind\" must be \"int\", \"float\" or \"string\"");
    }
    return {{"ok", true}, {"key", key}, {"value", std::move(value)}};
}

json Driver::screenshot(Client& client, const json& request) {
    if (settings_.pictureFolder.empty()) throw Refusal("this build takes no screenshots");
    // Pictures go only into the session's own folder, under a plain name.
    std::string name = "shot-" + std::to_string(++pictures_);
    // The counter has already gone up, so named pictures use up numbers too: after a first one
    // called "menu", an unnamed one is "shot-2".
    if (request.contains("name")) {
        name = requiredText(request, "name");
        // all_of is true for an empty name, hence the separate test. With no dots or slashes let
        // through, the name cannot lead out of the folder. The unsigned char matters because
        // isalnum is undefined for negative values.
        const bool plain = !name.empty() && name.size() <= 64 &&
                           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
        if (!plain) throw Refusal("\"name\" must be 1 to 64 letters, digits, '-' or '_'");
    }
    bool keep = false;
    if (request.contains("keep")) {
        if (!request["keep"].is_boolean()) throw Refusal("\"keep\" must be true or false");
        keep = request["keep"].get<bool>();
    }
    const std::string file = (std::filesystem::path(settings_.pictureFolder) / (name + ".png")).string();
    // A picture counts as unread while it is in the folder; one taken again
    // under its own name takes no more room.
    std::error_code ignored;
    auto& pictures = client.pictures;
    pictures.erase(std::remove_if(pictures.begin(), pictures.end(),
                                  [&](const std::string& taken) { return !std::filesystem::exists(taken, ignored); }),
                   pictures.end());
    const bool retaken = std::find(pictures.begin(), pictures.end(), file) != pictures.end();
    // With the default limit of 16 and 16 pictures present, a new name is refused but one of those
    // 16 may be taken again.
    if (!retaken && pictures.size() >= settings_.maxUnreadPictures)
        throw Refusal(std::to_string(pictures.size()) + " pictures of this client are still in the session folder (at most " +
                      std::to_string(settings_.maxUnreadPictures) + "); remove the ones read to take more");
    client.picture = file;
    // An older picture of this name must go first, because finishWait() takes the file's existence
    // as proof that the new one was saved.
    std::filesystem::remove(client.picture, ignored);
    client.pictureHandedOut = false;
    client.keepPicture = keep;
    // From here pictureWanted() hands the file name out after a drawn frame, and a later
    // beforeFrame() looks for the file and answers.
    client.waiting = Waiting::Picture;
    return {{"ok", true}, {"file", client.picture}};
}

json Driver::nextMove() const {
    if (!engine_.scene()) throw Refusal("no scene is loaded");
    std::string why;
    const auto move = bot::nextMove(*engine_.scene(), why);
    if (!move) throw Refusal(why);
    json out = {{"ok", true}, {"solved", move->solved}};
    // A solved board has no move to describe, so the reply ends with "solved".
    if (move->solved) return out;
    const engine::Camera* camera = engine_.scene()->mainCamera();
    json world = json::array(), screen = json::array();
    for (const engine::Vec3 point : move->points) {
        world.push_back(vec(engine::Vec2{point.x, point.y}));
        // Uses the whole point with its z, though "world" gives x and y only. Without a main
        // camera "screen" stays empty.
        if (camera) screen.push_back(vec(camera->worldToScreen(point, engine_.screen())));
    }
    out["ball"] = move->ball;
    out["cells"] = move->cells;
    out["world"] = std::move(world);
    out["screen"] = std::move(screen);
    out["moves_left"] = move->movesLeft;
    return out;
}

namespace {

RoundTools& roundTools(const engine::Engine& engine) {
    // Looked up on every call, since a scene change would leave a stored pointer dangling.
    engine::GameObject* object = engine.scene() ? engine.scene()->find("RoundTools") : nullptr;
    RoundTools* tools = object ? object->get<RoundTools>() : nullptr;
    if (!tools) throw Refusal("not in a round (no RoundTools in this scene)");
    return *tools;
}

}  // namespace

json Driver::undo() {
    RoundTools& tools = roundTools(engine_);
    const std::string why = tools.undoRefusal();
    if (!why.empty()) throw Refusal(why);
    // A reference into the history, read again after Undo(). That holds only because Undo() leaves
    // the entry in place until the next frame; for the same reason the count is lowered by hand,
    // so 5 moves are reported as 4.
    const RoundMove& last = tools.history().back();
    tools.Undo();
    // Taken back in the next frame, after that frame's outcome, as the button's.
    return {{"ok", true},
            {"ball", last.ball ? json(last.ball->name()) : json(nullptr)},
            {"to", last.from ? json(last.from->name()) : json(nullptr)},
            {"moves", tools.moves() - 1}};
}

json Driver::restart() {
    roundTools(engine_).Restart();
    return {{"ok", true}};
}

json Driver::hint() {
    RoundTools& tools = roundTools(engine_);
    std::string why;
    const auto shown = tools.Hint(why);
    if (!shown) throw Refusal(why);
    // The scene cannot be null here, as roundTools() has just found an object in it.
    const engine::Camera* camera = engine_.scene()->mainCamera();
    json cells = json::array(), world = json::array(), screen = json::array();
    for (const engine::ObjectRef& cell : shown->route) {
        // A cell that no longer exists is left out of all the lists at once, so their entries
        // still match by position.
        if (!cell) continue;
        const engine::Vec3 p = cell->position();
        cells.push_back(cell->name());
        world.push_back(vec(engine::Vec2{p.x, p.y}));
        if (camera) screen.push_back(vec(camera->worldToScreen(p, engine_.screen())));
    }
    return {{"ok", true},
            {"ball", shown->ball ? json(shown->ball->name()) : json(nullptr)},
            {"cells", std::move(cells)},
            {"world", std::move(world)},
            {"screen", std::move(screen)},
            {"hints", tools.hints()}};
}

json Driver::view() const {
    json out = gameView(engine_);
    out["ok"] = true;
    // Runs last, so what the front end writes replaces an entry of the same name, "ok" included.
    if (settings_.frontEndView) settings_.frontEndView(out);
    return out;
}

json Driver::adCard() const {
    json out = {{"ok", true}, {"showing", engine_.ads().isShowing()}};
    // Only the local ad service can say where its control is; with any other the reply holds just
    // "showing".
    if (const auto* local = dynamic_cast<const engine::LocalAdService*>(&engine_.ads()); local && local->isShowing()) {
        const engine::Rect r = local->controlRect(engine_.screen());
        // The middle of the control, as a point to press: x 10 with width 40 gives 30.
        out["control"] = vec(engine::Vec2{r.x + r.width * 0.5f, r.y + r.height * 0.5f});
        out["controlSize"] = vec(engine::Vec2{r.width, r.height});
    }
    return out;
}

json Driver::quit() {
    engine_.platform().quit();
    return {{"ok", true}};
}

// Returns true only when the held answer has been sent, which is beforeFrame()'s sign to go on
// with the queue.
bool Driver::finishWait(Client& client) {
    const std::uint64_t now = engine_.frameCount();
    switch (client.waiting) {
        case Waiting::Nothing: return false;
        case Waiting::Frames:
            if (now < client.until) return false;
            break;
        case Waiting::TapRelease:
            if (now < client.until) return false;
            // Another client may have moved the shared pointer since the press, so it is brought
            // back before the release.
            engine_.pointerMove(client.tapAt);
            engine_.pointerUp(client.tapAt);
            client.holdsPointer = false;
            // The tap is not over yet: it becomes a plain wait of one frame, so that the game has
            // handled the release before the client hears of it.
            client.waiting = Waiting::Frames;
            client.until = now + 1;
            return false;
        case Waiting::Picture:
            if (!client.pictureHandedOut) return false;
            // The picture has to be on disk by the first beforeFrame() after its name was handed
            // out; if it is not, the request fails without another try.
            if (!std::filesystem::exists(client.picture)) {
                json failed = {{"ok", false}, {"error", "the picture could not be saved"}};
                // The held answer is thrown away, so its id is carried over to the error.
                if (client.pending.contains("id")) failed["id"] = client.pending["id"];
                client.pending = std::move(failed);
            } else {
                if (std::find(client.pictures.begin(), client.pictures.end(), client.picture) == client.pictures.end())
                    client.pictures.push_back(client.picture);
                // When a name is taken again, the latest request's "keep" decides whether the file
                // outlives the driver.
                saved_[client.picture] = client.keepPicture;
            }
            break;
    }
    // Must be cleared before runQueued(), which does nothing while a wait is set.
    client.waiting = Waiting::Nothing;
    reply(client, std::exchange(client.pending, json()));
    return true;
}

void Driver::beforeFrame() {
    for (auto& [id, client] : clients_) {
        if (client.refused) continue;
        // A wait started by a queued line is first looked at before the next frame, even if its
        // client had others queued behind it.
        if (finishWait(client)) runQueued(client);
    }
}

std::string Driver::pictureWanted() {
    for (auto& [id, client] : clients_) {
        // One name is given out per call, lowest client id first. If two clients ask together, the
        // second gets the picture of a later frame, and the flag keeps the first from being served
        // twice.
        if (client.waiting != Waiting::Picture || client.pictureHandedOut) continue;
        client.pictureHandedOut = true;
        return client.picture;
    }
    return {};
}

}  // namespace quartet::automation
