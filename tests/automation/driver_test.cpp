// The automation driver on a headless engine with the real scenes: what a
// test client sends, what it gets back, and what reaches the game.
#include "automation/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bot/board_reader.h"
#include "engine/camera.h"
#include "engine/headless/harness.h"
#include "game/game_play.h"
#include "game/move.h"
#include "game/object_names.h"
#include "menu/select_game_buttons.h"
#include "scenes/all_scenes.h"
#include "scenes/mode_content.h"
#include "services/statistics_keys.h"
#include "services/stored_keys.h"

namespace quartet::automation {
namespace {

using nlohmann::json;

// Sixty-four hexadecimal digits, shared by the Session below and by the tests that build a driver
// of their own. The refusal cases derive their near misses from it, so its length may change
// without touching them.
const std::string kToken = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// One engine, one driver, one client, and the loop's order around them:
// the driver is served before every frame.
struct Session {
    // The client is connected here but has not sent its token, so a test has to authenticate, or
    // send the token with its first command, before any other request counts. Two sessions with
    // the same seed deal the same boards, which the drag comparison below rests on.
    explicit Session(std::uint64_t seed = 7, std::string pictures = "")
        : h(seed), driver(h.engine, {kToken, std::move(pictures)}) {
        // The scenes must be registered before load(0), which picks one by its index. The time is
        // stored before any game scene is loaded.
        registerScenes(h.engine);
        h.store.setInt(keys::kTime, 300);  // rounds long enough never to end by the clock here
        h.load(0);
        client = driver.connect();
    }

    // Takes what the driver has written for this client and parses one JSON value per line. A
    // reply is handed over once, so a second call with nothing new gives an empty list. A line
    // that is not JSON makes parse throw, which fails the test.
    std::vector<json> replies() {
        std::vector<json> out;
        std::istringstream lines(driver.takeReplies(client));
        for (std::string line; std::getline(lines, line);) out.push_back(json::parse(line));
        return out;
    }

    // Serving the driver after one frame is the same as serving it before the next, so the loop's
    // order holds across repeated calls. Use this and not h.frames() when a request is pending:
    // h.frames() advances the engine without serving the driver.
    void frame() {
        h.frame();
        driver.beforeFrame();
    }

    // Sends a line and runs frames until its reply comes (at most `patience`).
    json send(const std::string& line, int patience = 600) {
        // The newline is what ends a request, so callers pass the line without it.
        driver.receive(client, line + "\n");
        // Replies are looked at before the first frame, so a request answered on receipt costs no
        // frame at all. With the default patience up to 600 frames run, then a null value comes
        // back in place of a reply. Just the first reply is returned and others taken with it are
        // lost, so tests that send several requests together use receive() and replies() instead.
        for (int i = 0;; ++i) {
            auto got = replies();
            if (!got.empty()) return got.front();
            if (i >= patience) return json();
            frame();
        }
    }
    // A braced list of pairs that each start with a string becomes a JSON object, so {{"cmd",
    // "scene"}} is one object with one key. dump() without an indent writes it on a single line,
    // as the line protocol needs.
    json call(json request) { return send(request.dump()); }
    json authenticate() { return call({{"token", kToken}}); }

    // The order of these members matters: the driver is built on h.engine, so h has to come first,
    // and on destruction the driver goes before the engine it uses.
    engine::headless::Harness h;
    Driver driver;
    Driver::ClientId client;
};

// Finds the first behaviour of that type and returns a pointer into the object passed in, or null
// if there is none. The object must outlive the pointer: keep the reply in a variable, or copy the
// fields out within the same expression.
const json* behaviour(const json& object, const std::string& type) {
    for (const json& b : object["behaviours"])
        if (b["type"] == type) return &b["fields"];
    return nullptr;
}

TEST(AutomationToken, TheFirstLineMustCarryTheTokenOrTheClientIsRefused) {
    // Each case misses the token in its own way: absent, wrong, 63 of its 64 characters, a number
    // instead of a string, and lines that are no JSON object at all.
    const std::vector<std::pair<std::string, std::string>> refusals = {
        {"no token", R"({"cmd":"scene"})"},
        {"wrong token", R"({"token":"0123","cmd":"scene"})"},
        {"token one character short", json({{"token", kToken.substr(1)}}).dump()},
        {"token of another kind", R"({"token":12345})"},
        {"not JSON", "hello"},
        {"an array", "[1,2,3]"},
    };
    for (const auto& [what, line] : refusals) {
        SCOPED_TRACE(what);
        Session s;
        // A new session for each case, because a refusal is final for its client and would hide
        // the outcome of the next one.
        const json reply = s.send(line);
        EXPECT_EQ(reply["ok"], false);
        EXPECT_TRUE(s.driver.refused(s.client));
        // Nothing after a refusal is carried out.
        s.driver.receive(s.client, R"({"token":")" + kToken + R"(","cmd":"quit"})" "\n");
        EXPECT_TRUE(s.replies().empty());
        EXPECT_EQ(s.h.platform.quits, 0);
    }
    Session s;
    // The token and a first command may share one line. The single reply is then the command's
    // own, with the request's id copied into it.
    const json hello = s.send(json({{"token", kToken}, {"cmd", "scene"}, {"id", 1}}).dump());
    EXPECT_EQ(hello["ok"], true);
    EXPECT_EQ(hello["index"], 0);
    EXPECT_EQ(hello["name"], "Menu");
    EXPECT_EQ(hello["id"], 1);
    EXPECT_FALSE(s.driver.refused(s.client));
}

TEST(AutomationMessages, BadRequestsAreAnsweredWithAnErrorAndTheConnectionStaysUsable) {
    Session s;
    ASSERT_EQ(s.authenticate()["ok"], true);
    // A game scene other than the menu, so the last check can tell that the connection still reads
    // the live scene.
    s.h.load(scenes::gameSceneIndex(GameType::Normal));
    s.frame();
    // The cases go from broken JSON through missing, mistyped and unknown fields to values out of
    // range. 1e300 fits a double but not a float, whose largest value is about 3.4e38. The frame
    // count of twenty nines is beyond 64 bits, so the parser keeps it as a floating-point number.
    // The last two are a key that is not valid UTF-8 and a line of 71,680 characters.
    const std::vector<std::string> bad = {
        "{not json",
        "[\"scene\"]",
        "42",
        R"({"id":3})",
        R"({"cmd":7})",
        R"({"cmd":"fly"})",
        R"({"cmd":"object"})",
        R"({"cmd":"object","name":"No Such Object"})",
        R"({"cmd":"object","name":["GamePlay"]})",
        R"({"cmd":"pointer","action":"down"})",
        R"({"cmd":"pointer","action":"jump","screen":[1,2]})",
        R"({"cmd":"pointer","action":"down","screen":[1]})",
        R"({"cmd":"pointer","action":"down","screen":["a","b"]})",
        R"({"cmd":"pointer","action":"down","world":[1e300,0]})",
        R"({"cmd":"tap","name":"Ball Nowhere"})",
        R"({"cmd":"wait","frames":-1})",
        R"({"cmd":"wait","frames":1.5})",
        R"({"cmd":"wait","frames":99999999999999999999})",
        R"({"cmd":"store","key":"Time"})",
        R"({"cmd":"store","key":"Time","kind":"blob"})",
        R"({"cmd":"screenshot"})",
        "{\"cmd\":\"store\",\"key\":\"\xff\xfe\",\"kind\":\"int\"}",
        std::string(70 * 1024, 'x'),
    };
    for (const std::string& line : bad) {
        // Cut to 80 characters so that the longest case does not flood a failure message.
        SCOPED_TRACE(line.substr(0, 80));
        const json reply = s.send(line);
        // send() gives a null value when no reply comes, and looking up a key in a const null
        // value throws, so the test stops here first.
        ASSERT_TRUE(reply.is_object());
        EXPECT_EQ(reply["ok"], false);
        EXPECT_TRUE(reply["error"].is_string() && !reply["error"].get<std::string>().empty());
        // Unlike a bad first line, an error after the token has been accepted leaves the client
        // connected.
        EXPECT_FALSE(s.driver.refused(s.client));
    }
    // The id of a bad request comes back with its error.
    EXPECT_EQ(s.call({{"cmd", "fly"}, {"id", "x9"}})["id"], "x9");
    // None of them reached the game's pointer, and the connection still works.
    s.frame();
    // Several of the bad requests ask for a pointer press, so a request that was half carried out
    // before its error would leave the pointer held.
    EXPECT_FALSE(s.h.engine.pointerHeld());
    const json scene = s.call({{"cmd", "scene"}});
    EXPECT_EQ(scene["ok"], true);
    EXPECT_EQ(scene["name"], "Normal");
}

TEST(AutomationMessages, AClientThatPilesUpRequestsBehindAWaitIsDropped) {
    engine::headless::Harness h;
    registerScenes(h.engine);
    h.load(0);
    Driver::Settings settings{kToken, ""};
    // The limit is higher than the 25 scene requests sent below, so it is the size of the waiting
    // text that passes it, not the number of requests. Each line is 16 bytes with its newline: 80
    // bytes after the first five, under 200, and 400 after all 25.
    settings.maxBacklog = 200;
    Driver driver(h.engine, settings);
    const auto client = driver.connect();
    // No frame runs in this test, so the wait of 100 frames does not end and everything sent after
    // it stays queued.
    driver.receive(client, json({{"token", kToken}, {"cmd", "wait"}, {"frames", 100}}).dump() + "\n");
    for (int i = 0; i < 5; ++i) driver.receive(client, R"({"cmd":"scene"})" "\n");
    EXPECT_FALSE(driver.refused(client));  // a batch behind a wait is fine
    for (int i = 0; i < 20; ++i) driver.receive(client, R"({"cmd":"scene"})" "\n");
    EXPECT_TRUE(driver.refused(client));
    EXPECT_NE(driver.takeReplies(client).find("too many requests waiting"), std::string::npos);
}

TEST(AutomationMessages, RequestsSentTogetherAreAnsweredInOrderAfterTheWaitsBeforeThem) {
    Session s;
    ASSERT_EQ(s.authenticate()["ok"], true);
    const std::uint64_t start = s.h.engine.frameCount();
    // All four lines arrive in one receive(), so the driver has to split them itself and hold back
    // each request until the wait before it is over.
    s.driver.receive(s.client, R"({"cmd":"wait","frames":5,"id":1})" "\n" R"({"cmd":"scene","id":2})" "\n"
                               R"({"cmd":"wait","frames":3,"id":3})" "\n" R"({"cmd":"scene","id":4})" "\n");
    std::vector<json> got;
    std::vector<std::uint64_t> frameOf;
    // Replies are collected before each frame, so a reply is noted with the number of frames run
    // so far. The last one is due after 8 frames; the bound of 20 ends the loop if one is missing.
    for (int i = 0; i < 20 && got.size() < 4; ++i) {
        for (json& reply : s.replies()) {
            got.push_back(reply);
            frameOf.push_back(s.h.engine.frameCount() - start);
        }
        s.frame();
    }
    ASSERT_EQ(got.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i]["id"], i + 1);
    // The first wait ends after 5 frames and the scene request behind it is answered in that same
    // frame. The second wait starts counting there, so it ends at 5 + 3 = 8, and not at 3.
    EXPECT_EQ(frameOf[0], 5u);
    EXPECT_EQ(got[1]["frame"], start + 5);
    EXPECT_EQ(frameOf[2], 8u);
    EXPECT_EQ(got[3]["frame"], start + 8);
}

TEST(AutomationReads, AnObjectShowsItsStateAndEachBehavioursFieldsByName) {
    Session s;
    ASSERT_EQ(s.authenticate()["ok"], true);
    s.h.load(scenes::gameSceneIndex(GameType::Math));
    s.frame();
    const GamePlay& play = *s.h.object("GamePlay").get<GamePlay>();
    // The ball is picked through the controller's own lists, so its name is known without spelling
    // it out. The same place is read back further down under the field name theBalls[1].balls[2].
    const engine::GameObject& ball = *play.theBalls[1].balls[2];

    const json reply = s.call({{"cmd", "object"}, {"name", ball.name()}});
    ASSERT_EQ(reply["ok"], true);
    const json& o = reply["object"];
    EXPECT_EQ(o["name"], ball.name());
    EXPECT_EQ(o["active"], true);
    // Exact equality survives the trip through text: a float widens to a double without loss, and
    // the library writes doubles so that they parse back to the same value.
    EXPECT_EQ(o["position"], json::array({ball.position().x, ball.position().y, ball.position().z}));
    EXPECT_EQ(o["scale"], json::array({ball.localScale().x, ball.localScale().y, ball.localScale().z}));
    const json* move = behaviour(o, "Move");
    ASSERT_NE(move, nullptr);
    EXPECT_EQ((*move)["number"], ball.get<Move>()->number);
    EXPECT_EQ((*move)["onmousedown"], false);
    // The screen point is where a press lands on the ball.
    const engine::Vec2 pixel = s.h.screenOf(ball);
    EXPECT_EQ(o["screen"], json::array({pixel.x, pixel.y}));

    const json controller = s.call({{"cmd", "object"}, {"name", "GamePlay"}})["object"];
    const json* fields = behaviour(controller, "GamePlay");
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ((*fields)["gameType"], "Math");
    EXPECT_EQ((*fields)["youWin"], false);
    EXPECT_EQ((*fields)["theBalls[1].balls[2]"], ball.name());

    const json slot = s.call({{"cmd", "object"}, {"name", "Slot Cb"}})["object"];
    EXPECT_EQ(slot["label"], "CorrectPosition");
    ASSERT_NE(behaviour(slot, "CorrectPos"), nullptr);
    // Both numbers count from zero: the slot named Cb is in group 2, the third, and on panel 1,
    // the second.
    EXPECT_EQ((*behaviour(slot, "CorrectPos"))["Group"], 2);
    EXPECT_EQ((*behaviour(slot, "CorrectPos"))["Panel"], 1);

    // A field follows the game: a pause read through the driver.
    s.h.object("GamePlay").get<GamePlay>()->pause = true;
    // No frame runs between setting the flag and asking for it, so the fields are read when the
    // request is answered and not kept from an earlier frame.
    EXPECT_EQ((*behaviour(s.call({{"cmd", "object"}, {"name", "GamePlay"}})["object"], "GamePlay"))["pause"], true);

    // The list names every live object with its active flag.
    const json list = s.call({{"cmd", "objects"}})["objects"];
    std::size_t live = 0;
    // A destroyed object can still stand in the scene's list, so it is left out of the count that
    // the reply has to match.
    for (const auto& object : s.h.scene().objects()) live += object->isDestroyed() ? 0 : 1;
    EXPECT_EQ(list.size(), live);
    // The whole entry is compared, so an entry with a further key beside name and active would not
    // be found.
    EXPECT_NE(std::find(list.begin(), list.end(), json({{"name", ball.name()}, {"active", true}})), list.end());
}

// The view is what the page tests play by: every ball where a press lands on
// it (pixels from the top-left), what it is, the slots by group and panel,
// the round's record, and the facts the front end adds.
TEST(AutomationReads, TheViewShowsTheBoardAsDrawnTheRoundAndTheFrontEndsFacts) {
    engine::headless::Harness h(7);
    registerScenes(h.engine);
    h.store.setInt(keys::kTime, 300);
    // The front end's hook is part of the settings and has to be there when the driver is built,
    // so this test sets up its own engine and driver instead of using Session.
    Driver::Settings settings{kToken, ""};
    settings.frontEndView = [](json& view) { view["drawn"] = 42; };
    Driver driver(h.engine, settings);
    const Driver::ClientId client = driver.connect();
    driver.receive(client, json({{"token", kToken}}).dump() + "\n");
    h.load(scenes::gameSceneIndex(GameType::Math));
    h.frame();
    // Clears away the reply to the token. Otherwise the text parsed below would hold two JSON
    // values, and parse accepts just one.
    driver.takeReplies(client);
    driver.receive(client, "{\"cmd\":\"view\"}\n");
    const json view = json::parse(driver.takeReplies(client));

    ASSERT_EQ(view["ok"], true);
    EXPECT_EQ(view["scene"], scenes::gameSceneIndex(GameType::Math));
    EXPECT_EQ(view["drawn"], 42);
    const int height = h.engine.screen().height;
    EXPECT_EQ(view["screen"], json::array({h.engine.screen().width, height}));
    const GamePlay& play = *h.object("GamePlay").get<GamePlay>();
    int balls = 0;
    for (const json& o : view["objects"]) {
        if (o.contains("ball")) {
            ++balls;
            const engine::GameObject& ball = h.object(o["name"].get<std::string>());
            const engine::Vec2 pixel = h.screenOf(ball);
            EXPECT_NEAR(o["x"].get<double>(), pixel.x, 1e-3) << o["name"];
            // screenOf() counts y up from the bottom edge while the view counts down from the top.
            // On a screen 800 high, a ball at 100 from the bottom is at 700 in the view.
            EXPECT_NEAR(o["y"].get<double>(), height - pixel.y, 1e-3) << o["name"];
            EXPECT_GT(o["w"].get<double>(), 0.0) << o["name"];
            EXPECT_EQ(o["ball"]["number"], ball.get<Move>()->number) << o["name"];
            EXPECT_EQ(o["ball"]["held"], false) << o["name"];
        }
        if (o["name"] == "Slot Cb") {
            EXPECT_EQ(o["slot"], json::array({2, 1}));
        }
    }
    // Without this count the checks in the loop would pass on a view that lists no balls at all.
    EXPECT_EQ(balls, 16);
    const json& round = view["round"];
    EXPECT_EQ(round["type"], static_cast<int>(GameType::Math));
    EXPECT_EQ(round["youWin"], false);
    // The sizes are compared first, because the loops index the reply by the game's own groups and
    // panels.
    ASSERT_EQ(round["record"].size(), play.ABCDBalls.size());
    for (std::size_t g = 0; g < play.ABCDBalls.size(); ++g)
        for (std::size_t p = 0; p < play.ABCDBalls[g].abcdBalls.size(); ++p) {
            const auto& ball = play.ABCDBalls[g].abcdBalls[p];
            // A place with no ball is published as an empty string, so the record keeps its shape
            // and a ball's position in it still tells its group and panel.
            EXPECT_EQ(round["record"][g][p], ball ? ball->name() : std::string()) << g << ", " << p;
        }
}

TEST(AutomationReads, StoredKeysAndTheMenuControlsThatFollowThem) {
    Session s;
    ASSERT_EQ(s.authenticate()["ok"], true);
    s.h.store.setInt(keys::kTime, 180);
    // The key ends in 3min, the suffix of the 180-second row in kTimeLimits. 12.5 has an exact
    // float form, so the value read back can be compared without a tolerance.
    s.h.store.setFloat("1TimeRecord3min", 12.5f);
    s.h.store.setString(keys::kIsUnlocked1, "yes");
    EXPECT_EQ(s.call({{"cmd", "store"}, {"key", "Time"}, {"kind", "int"}})["value"], 180);
    EXPECT_EQ(s.call({{"cmd", "store"}, {"key", "1TimeRecord3min"}, {"kind", "float"}})["value"], 12.5);
    EXPECT_EQ(s.call({{"cmd", "store"}, {"key", "isUnlocked1"}, {"kind", "string"}})["value"], "yes");
    // A key that was not stored is not an error for a client: the reply carries 0.
    EXPECT_EQ(s.call({{"cmd", "store"}, {"key", "absent"}, {"kind", "int"}})["value"], 0);
    // The unlock display frees the colour mode's play button once its page shows.
    s.h.frames(20);
    ASSERT_EQ(s.call({{"cmd", "tap"}, {"name", quartet::names::kArrowRight}})["ok"], true);
    s.frame();
    const json play = s.call({{"cmd", "object"}, {"name", "Play Colors"}})["object"];
    ASSERT_NE(behaviour(play, "Button"), nullptr);
    EXPECT_EQ((*behaviour(play, "Button"))["interactable"], true);
}

TEST(AutomationInput, ATapPressesAndReleasesOnTheControlBeforeItIsAnswered) {
    Session s;
    ASSERT_EQ(s.authenticate()["ok"], true);
    s.h.frames(20);  // the menu's opening has run
    const SelectGameButtons* carousel = nullptr;
    // The carousel is found by its type, so the test does not depend on the name of the object
    // that holds it.
    for (const auto& object : s.h.scene().objects())
        if (auto* found = object->get<SelectGameButtons>()) carousel = found;
    ASSERT_NE(carousel, nullptr);
    ASSERT_EQ(carousel->butCount, 1);
    // Taken right before the tap, so the difference is the frames that send() had to run before
    // the reply came: one for the press and one for the release.
    const std::uint64_t before = s.h.engine.frameCount();
    const json reply = s.call({{"cmd", "tap"}, {"name", quartet::names::kArrowRight}});
    EXPECT_EQ(reply["ok"], true);
    EXPECT_EQ(s.h.engine.frameCount() - before, 2u);  // the press's frame and the release's
    EXPECT_EQ(carousel->butCount, 2);
    EXPECT_FALSE(s.h.engine.pointerHeld());
    // A hidden control is not tapped.
    EXPECT_EQ(s.call({{"cmd", "tap"}, {"name", "Page Math"}})["ok"], false);
}

TEST(AutomationReads, TheStatisticsPopUpPublishesThePageItShows) {
    Session s;
    // Each countRound() takes the totals so far and returns them with one more round: how it
    // ended, its seconds, its moves and its hints. Starting from an empty value gives the
    // statistics of that single round.
    ModeStatistics normal = countRound({}, RoundEnd::Won, 30.0f, 12, 1);
    normal = countRound(normal, RoundEnd::Won, 50.0f, 20, 0);
    // The abandoned round counts as played and breaks the streak, but stays out of the averages
    // for wins: (30 + 50) / 2 = 40 seconds and (12 + 20) / 2 = 16 moves. The win rate is 2 of 3,
    // and the best streak stays at 2.
    normal = countRound(normal, RoundEnd::Left, 8.0f, 2, 0);
    // Both modes are written before the pop-up is opened, so it finds the totals in the store when
    // it shows its first page.
    keys::writeStatistics(s.h.store, kGameModes[0].keyPrefix, normal);
    keys::writeStatistics(s.h.store, kGameModes[3].keyPrefix, countRound({}, RoundEnd::Lost, 60.0f, 0, 2));
    ASSERT_EQ(s.authenticate()["ok"], true);
    s.h.frames(20);
    ASSERT_EQ(s.call({{"cmd", "tap"}, {"name", "Statistics Button"}})["ok"], true);
    // The fields are copied out because the reply they point into ends with the lambda. If the
    // behaviour is missing the result is null and the checks below fail.
    auto fields = [&s] {
        const json o = s.call({{"cmd", "object"}, {"name", "Statistics PopUp"}})["object"];
        const json* f = behaviour(o, "StatisticsPopUp");
        return f ? *f : json();
    };
    json f = fields();
    EXPECT_EQ(f["page"], 1);
    EXPECT_EQ(f["pageName"], std::string(kGameModes[0].title));
    EXPECT_EQ(f["played"], 3);
    EXPECT_EQ(f["won"], 2);
    EXPECT_EQ(f["streak"], 0);
    EXPECT_EQ(f["bestStreak"], 2);
    EXPECT_NEAR(f["winRate"].get<double>(), 2.0 / 3.0, 1e-6);
    EXPECT_NEAR(f["averageWin"].get<double>(), 40.0, 1e-4);
    EXPECT_NEAR(f["fastestWin"].get<double>(), 30.0, 1e-4);
    EXPECT_NEAR(f["averageMoves"].get<double>(), 16.0, 1e-6);
    EXPECT_EQ(f["hints"], 1);
    EXPECT_EQ(f["confirming"], false);
    // The summary page adds the modes up.
    for (int i = 0; i < kModeCount; ++i) ASSERT_EQ(s.call({{"cmd", "tap"}, {"name", "Statistics Right"}})["ok"], true);
    f = fields();
    EXPECT_EQ(f["pageName"], "All modes");
    EXPECT_EQ(f["played"], 4);
    EXPECT_EQ(f["lost"], 1);
    EXPECT_EQ(f["hints"], 3);
    EXPECT_NEAR(f["secondsPlayed"].get<double>(), 30.0 + 50.0 + 8.0 + 60.0, 1e-3);
    // The values shown are in the view, as the player reads them.
    const json view = s.call({{"cmd", "view"}});
    std::string played;
    for (const json& o : view["objects"])
        if (o["name"] == "Statistics Value 0") played = o.value("text", "");
    EXPECT_EQ(played, "4");
}

// Pointer paths for one drag: the cells of the planner's first move as
// screen pixels, with steps between them.
std::vector<engine::Vec2> dragPath(engine::headless::Harness& h, std::vector<engine::Vec3>& world) {
    // Needs a board at rest with at least one move left to plan: neither result is tested for
    // being empty before it is used, and plan.front() has to exist. Points are appended to world,
    // so pass an empty list to keep it in step with the returned path, index by index.
    const bot::SceneBoard board = *bot::readBoard(h.scene());
    const auto plan = *planner::planMoves(board.board);
    std::vector<engine::Vec2> path;
    engine::Vec3 at = board.cells[plan.front().route.front()]->position();
    world.push_back(at);
    path.push_back(h.screenOf(at));
    for (std::size_t i = 1; i < plan.front().route.size(); ++i) {
        const engine::Vec3 to = board.cells[plan.front().route[i]]->position();
        // Four equal steps for each leg of the route, the last one exactly on the cell. A route of
        // three cells gives 1 + 2 * 4 = 9 points; a leg from x = 0 to x = 2 passes 0.5, 1, 1.5 and
        // 2.
        for (int step = 1; step <= 4; ++step) {
            const engine::Vec3 p{at.x + (to.x - at.x) * step / 4.0f, at.y + (to.y - at.y) * step / 4.0f, 0.0f};
            world.push_back(p);
            path.push_back(h.screenOf(p));
        }
        // The next leg starts from the cell itself and not from the last computed point, so
        // rounding does not build up along the route.
        at = to;
    }
    return path;
}

// Lists the positions group by group in the controller's order. That order is what lets two
// sessions, or two moments of one session, be compared index by index.
std::vector<engine::Vec3> ballPositions(const engine::headless::Harness& h) {
    std::vector<engine::Vec3> out;
    for (const TheBalls& group : h.object("GamePlay").get<GamePlay>()->theBalls)
        for (const engine::ObjectRef& ball : group.balls) out.push_back(ball->position());
    return out;
}

// Compares without a tolerance on purpose: the two ways of moving the pointer have to give the
// same board to the last bit, not a similar one.
bool same(const std::vector<engine::Vec3>& a, const std::vector<engine::Vec3>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z) return false;
    return true;
}

TEST(AutomationInput, ADragThroughTheDriverMovesTheBallExactlyAsTheBackEndsPointerDoes) {
    for (const GameType mode : {GameType::Normal, GameType::Colors2}) {
        SCOPED_TRACE(scenes::gameSceneName(mode));
        // The window's way (SdlWindow::pumpEvents): every mouse or finger event
        // moves the engine's pointer, and a button or finger change then presses
        // or releases it; a frame between events.
        Session direct(11), driven(11), byWorld(11);
        // The three sessions share a seed and go through the same steps, so they start from the
        // same deal. The first is moved by engine calls, the second by pixels sent to the driver,
        // the third by world points.
        for (Session* s : {&direct, &driven, &byWorld}) {
            ASSERT_EQ(s->authenticate()["ok"], true);
            s->h.load(scenes::gameSceneIndex(mode));
            s->frame();
        }
        ASSERT_TRUE(same(ballPositions(direct.h), ballPositions(driven.h)));
        std::vector<engine::Vec3> world, ignored;
        const std::vector<engine::Vec2> path = dragPath(direct.h, world);
        dragPath(driven.h, ignored);
        const auto before = ballPositions(direct.h);
        // One history for each session, in the order direct, driven, byWorld, with the ball
        // positions after every frame.
        std::vector<std::vector<engine::Vec3>> seen[3];
        // One pass more than there are points: the first presses, the others move, and the extra
        // one releases at the last point. A path of 9 points takes 10 passes.
        for (std::size_t i = 0; i <= path.size(); ++i) {
            const bool last = i == path.size();
            const engine::Vec2 p = last ? path.back() : path[i];
            const engine::Vec3 w = last ? world.back() : world[i];
            const char* action = last ? "up" : i == 0 ? "down" : "move";
            // The move comes before the press or release, so that the button changes at the new
            // place and not at the one of the frame before.
            direct.h.engine.pointerMove(p);
            if (i == 0) direct.h.engine.pointerDown(p);
            if (last) direct.h.engine.pointerUp(p);
            // The pointer commands have to be answered without running a frame. A call that needed
            // one for its reply would put its session a frame ahead of the direct one, and the
            // histories would no longer line up.
            EXPECT_EQ(driven.call({{"cmd", "pointer"}, {"action", action}, {"screen", {p.x, p.y}}})["ok"], true);
            EXPECT_EQ(byWorld.call({{"cmd", "pointer"}, {"action", action}, {"world", {w.x, w.y}}})["ok"], true);
            direct.frame();
            driven.frame();
            byWorld.frame();
            // The pointer itself is where the window's events would have put it.
            const engine::Vec2 at = direct.h.engine.pointerPosition();
            EXPECT_TRUE(at.x == driven.h.engine.pointerPosition().x && at.y == driven.h.engine.pointerPosition().y);
            // World points are turned back into pixels on their way in, so a small rounding
            // difference is allowed here, while the pixel session has to match exactly. The balls
            // have to agree exactly in both.
            EXPECT_NEAR(at.x, byWorld.h.engine.pointerPosition().x, 1e-3f);
            EXPECT_NEAR(at.y, byWorld.h.engine.pointerPosition().y, 1e-3f);
            seen[0].push_back(ballPositions(direct.h));
            seen[1].push_back(ballPositions(driven.h));
            seen[2].push_back(ballPositions(byWorld.h));
        }
        // Frame by frame the same board, and the drag did move a ball.
        for (std::size_t f = 0; f < seen[0].size(); ++f) {
            EXPECT_TRUE(same(seen[0][f], seen[1][f])) << "frame " << f;
            EXPECT_TRUE(same(seen[0][f], seen[2][f])) << "frame " << f;
        }
        // Three boards on which nothing moved would also match, so the drag has to have changed
        // the first one.
        EXPECT_FALSE(same(before, ballPositions(direct.h)));
    }
}

TEST(AutomationInput, AClientThatGoesAwayMidDragLeavesNoBallHeld) {
    Session s;
    ASSERT_EQ(s.authenticate()["ok"], true);
    s.h.load(scenes::gameSceneIndex(GameType::Normal));
    s.frame();
    std::vector<engine::Vec3> world;
    const std::vector<engine::Vec2> path = dragPath(s.h, world);
    const bot::SceneBoard board = *bot::readBoard(s.h.scene());
    engine::GameObject* held = nullptr;
    // The ball to be dragged is the one within half a unit, on each axis, of the cell where the
    // path starts.
    for (engine::GameObject* ball : board.balls)
        if (std::abs(ball->position().x - world.front().x) < 0.5f && std::abs(ball->position().y - world.front().y) < 0.5f)
            held = ball;
    ASSERT_NE(held, nullptr);
    s.call({{"cmd", "pointer"}, {"action", "down"}, {"screen", {path[0].x, path[0].y}}});
    s.frame();
    // The third point is step 2 of 4 on the first leg, so the ball is halfway between two cells
    // when the client goes.
    s.call({{"cmd", "pointer"}, {"action", "move"}, {"screen", {path[2].x, path[2].y}}});
    s.frame();
    // The drag must really be under way, or the checks after the disconnect would hold without it
    // having done anything.
    ASSERT_TRUE(held->get<Move>()->onmousedown);
    ASSERT_TRUE(s.h.engine.pointerHeld());

    s.driver.disconnect(s.client);
    // These frames run without serving the driver, so the release must already have been brought
    // about by disconnect() and cannot wait for a later beforeFrame().
    s.h.frames(30);
    EXPECT_FALSE(s.h.engine.pointerHeld());
    EXPECT_FALSE(held->get<Move>()->onmousedown);
    // The ball came to rest on a cell: the board reads whole again.
    EXPECT_TRUE(bot::readBoard(s.h.scene()).has_value());
}

TEST(AutomationPlay, ThePlannersMovesPerformedThroughPointerCommandsWinTheRound) {
    Session s(23);
    ASSERT_EQ(s.authenticate()["ok"], true);
    // The limit has to be the one used for the record key at the end of the test, since the best
    // time is stored under a key made for the mode and its limit.
    s.h.store.setInt(keys::kTime, 300);
    s.h.load(scenes::gameSceneIndex(GameType::Colors));
    s.frame();
    int moves = 0;
    // The move is asked for anew on every pass, so each plan starts from the board as the last
    // drag left it. The bound of 60 ends a round that does not get solved, and the check on youWin
    // then fails.
    for (; moves < 60; ++moves) {
        const json next = s.call({{"cmd", "next_move"}});
        ASSERT_EQ(next["ok"], true) << next.dump();
        if (next["solved"] == true) break;
        const json& route = next["screen"];
        s.call({{"cmd", "pointer"}, {"action", "down"}, {"screen", route[0]}});
        // A wait of one frame after each pointer command gives the game a frame to see that
        // position before the next one replaces it.
        s.call({{"cmd", "wait"}, {"frames", 1}});
        for (std::size_t i = 1; i < route.size(); ++i) {
            s.call({{"cmd", "pointer"}, {"action", "move"}, {"screen", route[i]}});
            s.call({{"cmd", "wait"}, {"frames", 1}});
        }
        s.call({{"cmd", "wait"}, {"frames", 2}});
        s.call({{"cmd", "pointer"}, {"action", "up"}, {"screen", route[route.size() - 1]}});
        s.call({{"cmd", "wait"}, {"frames", 2}});
    }
    EXPECT_GT(moves, 0);
    s.call({{"cmd", "wait"}, {"frames", 2}});
    EXPECT_TRUE(s.h.object("GamePlay").get<GamePlay>()->youWin);
    EXPECT_GT(s.call({{"cmd", "store"}, {"key", *recordKey(GameType::Colors, 300)}, {"kind", "float"}})["value"], 0.0);
}

// The round's tools over the wire: a hint names the planner's move, a move
// made through pointer commands is counted in GamePlay's fields, undo takes
// it back and is refused when nothing is left, restart deals the board again.
TEST(AutomationPlay, HintUndoAndRestartActOnTheRoundAndShowInGamePlaysFields) {
    Session s(29);
    ASSERT_EQ(s.authenticate()["ok"], true);
    s.h.load(scenes::gameSceneIndex(GameType::Normal));
    s.frame();
    // The fields are copied into the returned value before the temporary reply goes away, so each
    // call gives a fresh reading that can be kept.
    const auto fields = [&s] { return *behaviour(s.call({{"cmd", "object"}, {"name", "GamePlay"}})["object"], "GamePlay"); };
    EXPECT_EQ(fields()["moves"], 0);
    EXPECT_EQ(fields()["par"], 0);
    const json refused = s.call({{"cmd", "undo"}});
    EXPECT_EQ(refused["ok"], false);
    EXPECT_EQ(refused["error"], "there is no move to take back");

    // Asked for before the hint, as the yardstick for it here and for the board after the restart
    // at the end. Asking for the next move is not counted: the hint below still reports a total of
    // 1.
    const json next = s.call({{"cmd", "next_move"}});
    const json hint = s.call({{"cmd", "hint"}});
    ASSERT_EQ(hint["ok"], true) << hint.dump();
    EXPECT_EQ(hint["ball"], next["ball"]);
    EXPECT_EQ(hint["cells"], next["cells"]);
    EXPECT_EQ(hint["hints"], 1);
    EXPECT_EQ(fields()["hints"], 1);

    const json& route = hint["screen"];
    s.call({{"cmd", "pointer"}, {"action", "down"}, {"screen", route[0]}});
    s.call({{"cmd", "wait"}, {"frames", 1}});
    for (std::size_t i = 1; i < route.size(); ++i) {
        s.call({{"cmd", "pointer"}, {"action", "move"}, {"screen", route[i]}});
        s.call({{"cmd", "wait"}, {"frames", 1}});
    }
    s.call({{"cmd", "pointer"}, {"action", "up"}, {"screen", route[route.size() - 1]}});
    s.call({{"cmd", "wait"}, {"frames", 3}});
    // The whole drag is one move, however many cells its route passes through.
    EXPECT_EQ(fields()["moves"], 1);

    const json undone = s.call({{"cmd", "undo"}});
    ASSERT_EQ(undone["ok"], true) << undone.dump();
    EXPECT_EQ(undone["ball"], hint["ball"]);
    // Undo names the cell the route began on, and it lowers the move count again instead of adding
    // a move of its own.
    EXPECT_EQ(undone["to"], hint["cells"][0]);
    s.call({{"cmd", "wait"}, {"frames", 3}});
    EXPECT_EQ(fields()["moves"], 0);
    // Only x and y are compared; depth is not part of being back on the cell. They have to be
    // equal exactly, so the ball is set on the cell and not just near it.
    const engine::Vec3 back = s.h.object(hint["ball"].get<std::string>()).position();
    const engine::Vec3 home = s.h.object(hint["cells"][0].get<std::string>()).position();
    EXPECT_EQ(back.x, home.x);
    EXPECT_EQ(back.y, home.y);

    ASSERT_EQ(s.call({{"cmd", "restart"}})["ok"], true);
    s.call({{"cmd", "wait"}, {"frames", 2}});
    EXPECT_EQ(fields()["hints"], 0);
    // The plan depends on the board, so the same first route after the restart stands for the same
    // deal.
    EXPECT_EQ(s.call({{"cmd", "next_move"}})["cells"], next["cells"]) << "the same board";
}

TEST(AutomationPictures, AScreenshotIsAnsweredOnceTheLoopHasSavedTheFrame) {
    // The process number keeps test processes that run at the same time out of each other's
    // folders.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("driver-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Session s(7, folder.string());
    ASSERT_EQ(s.authenticate()["ok"], true);
    // A name may not climb out of the folder, hold a separator or a dot, be empty, or run to 65
    // characters. The extension is the driver's to add: menu becomes menu.png.
    for (const std::string& bad : std::vector<std::string>{"../escape", "a/b", "", std::string(65, 'a'), "dot.png"})
        EXPECT_EQ(s.call({{"cmd", "screenshot"}, {"name", bad}})["ok"], false) << bad;

    // The loop saves what pictureWanted() names; the reply follows on the next pass.
    s.driver.receive(s.client, R"({"cmd":"screenshot","name":"menu","id":5})" "\n");
    EXPECT_TRUE(s.replies().empty());
    const std::string file = s.driver.pictureWanted();
    EXPECT_EQ(file, (folder / "menu.png").string());
    EXPECT_EQ(s.driver.pictureWanted(), "");  // handed out once
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next pass of the driver looks for it.
    std::ofstream(file) << "png";
    s.frame();
    const auto saved = s.replies();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]["ok"], true);
    EXPECT_EQ(saved[0]["file"], file);
    EXPECT_EQ(saved[0]["id"], 5);

    // A picture the loop could not save is an error, not a file name.
    s.driver.receive(s.client, R"({"cmd":"screenshot","id":6})" "\n");
    // The name is taken but no file is written, which is how a failed save looks to the driver.
    s.driver.pictureWanted();
    s.frame();
    const auto failed = s.replies();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0]["ok"], false);
    EXPECT_EQ(failed[0]["id"], 6);
    std::filesystem::remove_all(folder);
}

// A client that asks for pictures and reads none cannot fill the disk, and
// the pictures go with the session unless the client asked to keep them.
TEST(AutomationPictures, AClientHoldsAtMostSixteenUnreadPicturesAndOnlyKeptOnesOutliveTheSession) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("driver-cap-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Held by pointer so that the test can end the session midway and look at what is left in the
    // folder.
    auto s = std::make_unique<Session>(7, folder.string());
    ASSERT_EQ(s->authenticate()["ok"], true);
    // The loop's part: save what the driver asks for, then a frame.
    auto take = [&](json request) {
        s->driver.receive(s->client, request.dump() + "\n");
        const std::string file = s->driver.pictureWanted();
        if (!file.empty()) std::ofstream(file) << "png";
        s->frame();
        const auto got = s->replies();
        return got.empty() ? json() : got.front();
    };
    std::vector<std::string> files;
    for (int i = 0; i < 16; ++i) {
        // The fourth picture is the one to be kept. It takes up one of the sixteen places like the
        // others.
        const json saved = take({{"cmd", "screenshot"}, {"keep", i == 3}});
        ASSERT_EQ(saved["ok"], true) << i << saved.dump();
        files.push_back(saved["file"]);
    }
    const json refused = take({{"cmd", "screenshot"}});
    EXPECT_EQ(refused["ok"], false);
    EXPECT_NE(refused["error"].get<std::string>().find("at most 16"), std::string::npos) << refused.dump();
    // The seventeenth request must leave nothing on the disk, not just report an error.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 16);
    EXPECT_EQ(take({{"cmd", "screenshot"}, {"keep", "yes"}})["ok"], false);

    // Taken again under its own name, a picture takes no more room; one read and removed makes room.
    const std::string again = std::filesystem::path(files[5]).stem().string();
    EXPECT_EQ(take({{"cmd", "screenshot"}, {"name", again}})["ok"], true);
    // Removing the file is enough to make room; no command tells the driver. That leaves 15, the
    // next picture makes 16 again, and the one after it is refused.
    std::filesystem::remove(files[0]);
    const json after = take({{"cmd", "screenshot"}, {"name", "after-reading"}, {"keep", true}});
    EXPECT_EQ(after["ok"], true) << after.dump();
    EXPECT_EQ(take({{"cmd", "screenshot"}})["ok"], false);

    // Another client has a count of its own.
    const Driver::ClientId other = s->driver.connect();
    s->driver.receive(other, json({{"token", kToken}}).dump() + "\n");
    // The first client is at its limit at this point, so a shared count would refuse this request.
    // The picture is not marked to be kept, so it should go with the session too.
    s->driver.receive(other, R"({"cmd":"screenshot","name":"other"})" "\n");
    const std::string otherFile = s->driver.pictureWanted();
    EXPECT_EQ(otherFile, (folder / "other.png").string());
    std::ofstream(otherFile) << "png";
    s->frame();

    // Destroys the driver with both clients still connected. Of the 17 files then in the folder,
    // the two asked for with keep stay.
    s.reset();
    // A set, because a directory is listed in no particular order.
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{std::filesystem::path(files[3]).filename().string(), "after-reading.png"}));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace quartet::automation
