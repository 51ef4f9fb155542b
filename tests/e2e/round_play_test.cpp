// The real game in a round, on a virtual X display: a ball dragged with the
// mouse and one moved with the keys, and Escape pausing the round with the
// clock holding. The window is read back with xwd while the game runs.
#include "on_a_display.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

// The board in window pixels at 540 x 960 (half a world unit a pixel): the
// centre of grid column c, row r (0 at the top) is (270 + 103 (c - 2), 304 + 103 r).
constexpr int gridX(int column) { return 270 + 103 * (column - 2); }
constexpr int gridY(int row) { return 304 + 103 * row; }
// A ball's body left of its glyph, inside its disc (38 pixels across the radius).
constexpr int kBodyOffset = 24;
// The clock's frame.
constexpr int kClockLeft = 155, kClockTop = 18, kClockWidth = 230, kClockHeight = 112;

// A store that starts rounds of two minutes (the game's own table layout, an integer).
void storeTwoMinutes(const fs::path& store) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    for (const char* statement :
         {"CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)",
          "INSERT INTO kv (key, kind, value) VALUES ('Time', 0, 120)"})
        EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class InARound : public OnADisplay {
protected:
    void startRound() {
        storeTwoMinutes(folder / "store.db");
        startGame({"--scene", "1", "--seed", "5"});
    }
    static double body(const Picture& picture, int column, int row) {
        return picture.brightness(gridX(column) - kBodyOffset, gridY(row), 4);
    }
    // Cell Ad (column 1, row 1) starts with a ball, as every group cell; the
    // parking place to its right (column 2, row 1) starts empty.
    void expectMovedOneCellRight(const Picture& before, const Picture& after) {
        EXPECT_GT(body(before, 1, 1), 110) << "a ball on cell Ad";
        EXPECT_LT(body(before, 2, 1), 70) << "an empty parking place";
        EXPECT_LT(body(after, 1, 1), 70) << "cell Ad empty now";
        EXPECT_GT(body(after, 2, 1), 110) << "the ball on the parking place";
        // Every other group cell is as it was.
        for (int column : {0, 1, 3, 4})
            for (int row : {0, 1, 3, 4}) {
                if (column == 1 && row == 1) continue;
                EXPECT_NEAR(body(after, column, row), body(before, column, row), 12) << column << ", " << row;
            }
    }
};

// The mouse pressed on the centre of the first grid place, moved through the
// others in `steps` equal motions each (1: one jump, as a flick sends it), and
// released on the last.
std::vector<std::string> mouseDrag(const std::string& window, const std::vector<std::pair<int, int>>& places,
                                   int steps) {
    auto to = [&](std::vector<std::string>& out, int x, int y) {
        out.insert(out.end(), {"mousemove", "--window", window, std::to_string(x), std::to_string(y), "sleep", "0.05"});
    };
    std::vector<std::string> drag;
    to(drag, gridX(places[0].first), gridY(places[0].second));
    drag.insert(drag.end(), {"sleep", "0.2", "mousedown", "1", "sleep", "0.1"});
    for (std::size_t i = 1; i < places.size(); ++i) {
        const int x0 = gridX(places[i - 1].first), y0 = gridY(places[i - 1].second);
        const int x1 = gridX(places[i].first), y1 = gridY(places[i].second);
        for (int k = 1; k <= steps; ++k) to(drag, x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps);
    }
    drag.insert(drag.end(), {"sleep", "0.2", "mouseup", "1"});
    return drag;
}

TEST_F(InARound, AMouseDragTakesABallToAFreeCell) {
    startRound();
    const Picture before = grab("before");
    std::vector<std::string> drag{"mousemove", "--window", window, std::to_string(gridX(1)), std::to_string(gridY(1)),
                                  "sleep", "0.2", "mousedown", "1", "sleep", "0.1"};
    for (int x = gridX(1) + 20; x <= gridX(2); x += 20)
        drag.insert(drag.end(), {"mousemove", "--window", window, std::to_string(x), std::to_string(gridY(1)), "sleep", "0.05"});
    drag.insert(drag.end(), {"sleep", "0.2", "mouseup", "1"});
    ASSERT_EQ(display->xdotool(drag), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the drawing glides after the ball
    expectMovedOneCellRight(before, grab("after"));
}

// A resting ball is a wall however fast the mouse moves: one flick from Aa
// straight down over the ball on Ac to the free parking place below it.
TEST_F(InARound, AFastFlickAcrossARestingBallLeavesTheBallWhereItWas) {
    startRound();
    const Picture before = grab("before");
    ASSERT_GT(body(before, 0, 1), 110) << "a ball on cell Ac";
    ASSERT_LT(body(before, 0, 2), 70) << "an empty parking place below it";
    ASSERT_EQ(display->xdotool(mouseDrag(window, {{0, 0}, {0, 2}}, 1)), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const Picture after = grab("after");
    EXPECT_GT(body(after, 0, 0), 110) << "the ball still on Aa";
    EXPECT_GT(body(after, 0, 1), 110) << "the ball on Ac";
    EXPECT_LT(body(after, 0, 2), 70) << "the parking place still empty";
}

// Nor does a way lead between two walls: with Ad freed (its ball moved right
// onto the parking place), the ball on Aa slides along the diagonal toward
// Ad, between the balls on Ab and Ac, and stays.
TEST_F(InARound, ASlideAlongTheDiagonalBetweenTwoRestingBallsLeavesTheBallWhereItWas) {
    startRound();
    ASSERT_EQ(display->xdotool(mouseDrag(window, {{1, 1}, {2, 1}}, 5)), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const Picture before = grab("before");
    ASSERT_LT(body(before, 1, 1), 70) << "cell Ad freed";
    ASSERT_GT(body(before, 2, 1), 110) << "its ball on the parking place";
    ASSERT_EQ(display->xdotool(mouseDrag(window, {{0, 0}, {1, 1}}, 20)), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const Picture after = grab("after");
    EXPECT_GT(body(after, 0, 0), 110) << "the ball still on Aa";
    EXPECT_LT(body(after, 1, 1), 70) << "cell Ad still empty";
    EXPECT_GT(body(after, 1, 0), 110) << "the ball on Ab";
    EXPECT_GT(body(after, 0, 1), 110) << "the ball on Ac";
}

TEST_F(InARound, KeyboardPlayMovesABallOneCell) {
    startRound();
    const Picture before = grab("before");
    // The cursor shows at the middle of the board; up to the cross's second
    // place, left onto Ad, pick up, one to the right, put down.
    keys({"Up", "Up", "Left", "space", "Right", "space"});
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    expectMovedOneCellRight(before, grab("after"));
}

TEST_F(InARound, EscapePausesAndTheClockHoldsForThreeSeconds) {
    startRound();
    // Pause right after the clock turned a second, so it would turn again
    // within a second if it ran on.
    Picture last = grab("clock");
    Picture turned;
    for (int tries = 0; tries < 60; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        Picture now = grab("clock");
        if (alikeIn(now, last, kClockLeft, kClockTop, kClockWidth, kClockHeight) < 0.99) {
            turned = now;
            break;
        }
        last = now;
    }
    ASSERT_GT(turned.width, 0) << "the clock runs";
    keys({"Escape"}, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    const Picture paused = grab("paused");
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    const Picture stillPaused = grab("still-paused");
    keys({"Escape"}, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const Picture resumed = grab("resumed");

    // Paused: the board is covered and nothing on screen moves for 3 s.
    EXPECT_LT(alikeIn(paused, turned, 0, gridY(0) - 50, kWidth, 500), 0.9) << "the paused panel";
    EXPECT_GT(alikeIn(paused, stillPaused, 0, 0, kWidth, kHeight), 0.999);
    // Continued: the clock reads what it read when the pause began.
    EXPECT_GT(alikeIn(resumed, turned, kClockLeft, kClockTop, kClockWidth, kClockHeight), 0.99);
    // And it runs on from there.
    std::this_thread::sleep_for(std::chrono::milliseconds(1200));
    EXPECT_LT(alikeIn(grab("later"), turned, kClockLeft, kClockTop, kClockWidth, kClockHeight), 0.99);
}

}  // namespace
