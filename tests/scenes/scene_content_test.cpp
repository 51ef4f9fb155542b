/*
 * Loads each mode's scene and checks that its content fits what the game rules expect: wiring,
 * board geometry, ball templates, spawned balls, and the reactions to pause, home and a lost
 * connection. The parameterised fixture starts a round before each test, and the tests then read
 * the scene through the play, timer and drag components or act on it with taps and a simulated
 * platform. Spawned balls and the slot record appear only as frames run, so tests that look at
 * them advance the game first. A last test, outside the fixture, starts its own game on a wider
 * screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/areas.h"
#include "engine/camera.h"
#include "engine/keyboard.h"
#include "engine/shapes.h"
#include "engine/visuals.h"
#include "platform/ads.h"
#include "scene_test_support.h"
#include "services/audio_manager.h"
#include "game/object_names.h"

namespace scene_tests {
namespace {

using engine::GameObject;

// One started round in the mode given by the parameter. GoogleTest builds a fresh fixture for
// every test and mode, so a pause or scene change in one test cannot reach another.
class SceneContent : public ::testing::TestWithParam<GameType> {
protected:
    // The fixed seed 7 is shared by all modes, so a failing test sees the same game when it is run
    // again.
    Game game{7};
    GameType mode() const { return GetParam(); }
    // The round starts here, but a test that needs settled balls still has to run frames itself.
    void SetUp() override { game.start(mode(), 120); }
};

TEST_P(SceneContent, LoadsUnderItsBuildIndexWithItsMode) {
    EXPECT_EQ(game.h.engine.sceneName(buildIndexOf(mode())), modeName(mode()));
    EXPECT_EQ(game.h.scene().buildIndex(), buildIndexOf(mode()));
    EXPECT_EQ(game.play().gameType, mode());
    const engine::Camera* camera = game.h.scene().mainCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_LT(camera->gameObject().position().z, quartet::Move::kRestingDepth) << "the viewer looks from in front";
}

// Checks references by content before other tests dereference them. Where several are joined with
// && in one expectation, a failure does not say which one is empty.
TEST_P(SceneContent, EveryReferenceIsWired) {
    const auto& play = game.play();
    EXPECT_TRUE(play.panelManager);
    EXPECT_TRUE(play.timer);
    EXPECT_TRUE(play.audioManager);
    EXPECT_TRUE(play.ads);
    EXPECT_TRUE(play.youWinText && play.youLoseText && play.timeMin && play.proTimeMin);
    EXPECT_TRUE(play.recordText && play.newRecordText && play.TimeMin);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(play.time30sec[i] && play.timeNo30sec[i]) << i;
    EXPECT_EQ(game.drag().gamePlay.get(), &play);
    EXPECT_GT(game.drag().moveSpeed, 0.0f);

    const auto& timer = game.timer();
    EXPECT_EQ(timer.gamePlay.get(), &play);
    EXPECT_TRUE(timer.timesUpText && timer.PausedText && timer.wellDoneText && timer.TimeText && timer.timeText);

    const auto& audio = *play.audioManager;
    EXPECT_TRUE(audio.PanelsSource && audio.TimeSource && audio.SoundSource);
    EXPECT_TRUE(audio.Click && audio.Pause && audio.Time && audio.Panels && audio.SelectTime);
    // A set drops equal pointers, so two fields wired to the same source would leave two entries
    // instead of three. The null check above keeps an empty field from counting as a source.
    const std::set<const void*> sources{audio.PanelsSource.get(), audio.TimeSource.get(), audio.SoundSource.get()};
    EXPECT_EQ(sources.size(), 3u) << "three separate sources";
}

TEST_P(SceneContent, MessagesStartHidden) {
    const auto& play = game.play();
    const auto& timer = game.timer();
    for (const GameObject* message : {play.youWinText.get(), play.youLoseText.get(), play.newRecordText.object(),
                                      timer.timesUpText.get(), timer.PausedText.get(), timer.wellDoneText.get()})
        EXPECT_FALSE(message->activeSelf()) << message->name();
    EXPECT_TRUE(timer.TimeText->activeInHierarchy());
}

// Sixteen cells, four per group in its own corner; the slot areas of a group
// report the panels 0..3 read left to right, top to bottom.
TEST_P(SceneContent, CellsAndSlotAreasFormTheBoard) {
    const auto& play = game.play();
    std::set<const GameObject*> cells;
    // The mean of the sixteen cell positions. Dividing each term by 16 while summing gives the
    // board's centre only because the board has exactly four groups of four, which the checks
    // below confirm.
    const engine::Vec3 centre = [&] {
        engine::Vec3 sum{};
        for (const auto& group : play.ABCD)
            for (const auto& cell : group.abcd) sum = {sum.x + cell->position().x / 16, sum.y + cell->position().y / 16, 0};
        return sum;
    }();
    for (int g = 0; g < 4; ++g) {
        ASSERT_EQ(play.ABCD[g].abcd.size(), 4u);
        std::vector<std::pair<engine::Vec3, int>> byPanel;
        for (const auto& cell : play.ABCD[g].abcd) {
            ASSERT_TRUE(cell);
            cells.insert(cell.get());
            EXPECT_TRUE(cell->get<quartet::PanelDetect>());
            EXPECT_NE(cell->label(), quartet::kCancelAreaLabel);
            const engine::Vec3 at = cell->position();
            EXPECT_GT(at.z, -1.0f);
            EXPECT_LT(at.z, 1.0f);
            // Together with the next line this fixes the corners: group 0 is top left, 1 top
            // right, 2 bottom left and 3 bottom right. Larger y is higher on the board.
            EXPECT_EQ(at.x < centre.x, g % 2 == 0) << "group " << g << " on its side";
            EXPECT_EQ(at.y > centre.y, g < 2) << "group " << g << " on its half";
            const auto* slot = cell->findInChildren<quartet::CorrectPos>();
            ASSERT_NE(slot, nullptr);
            EXPECT_EQ(slot->gameObject().label(), quartet::kSlotAreaLabel);
            EXPECT_TRUE(slot->gameObject().get<engine::TriggerArea>());
            EXPECT_EQ(slot->Group, g);
            byPanel.emplace_back(at, slot->Panel);
        }
        // Reading order: top row first, left to right.
        std::sort(byPanel.begin(), byPanel.end(), [](const auto& a, const auto& b) {
            // Rows are told apart by exact comparison of y, so this order relies on both cells of
            // a row having the identical y. A tiny difference would make them two rows and ignore
            // x.
            return a.first.y != b.first.y ? a.first.y > b.first.y : a.first.x < b.first.x;
        });
        // After sorting, position k must carry panel k: 0 top left, 1 top right, 2 bottom left, 3
        // bottom right. This holds whatever order the group lists its cells in.
        for (int k = 0; k < 4; ++k) EXPECT_EQ(byPanel[k].second, k) << "group " << g;
    }
    // Four groups of four give sixteen only if no cell is listed twice.
    EXPECT_EQ(cells.size(), 16u);
    if (mode() == GameType::Colors2) {
        for (const auto& group : play.abcds)
            for (const auto& place : group.abcds) EXPECT_FALSE(place) << "every shuffle place used";
    }
}

TEST_P(SceneContent, TemplatesCarryColoursAndNumbersTheRulesCanUse) {
    const auto& play = game.play();
    std::map<Colors, int> colourCount;
    std::map<Colors, std::set<std::string>> glyphsOf;
    std::multiset<int> numbers;
    for (const auto& list : play.InstBalls)
        for (const auto& ref : list.InstBall) {
            ASSERT_TRUE(ref);
            EXPECT_TRUE(ref->isTemplate());
            EXPECT_EQ(ref->position().z, quartet::Move::kRestingDepth);
            const auto& move = *ref->get<quartet::Move>();
            const auto* look = ref->get<engine::ShapeVisual>();
            ASSERT_NE(look, nullptr);
            EXPECT_FALSE(look->glyph.empty()) << "every ball can be told by its mark";
            EXPECT_TRUE(ref->get<engine::TriggerArea>() && ref->get<engine::TriggerArea>()->moves);
            ++colourCount[move.color];
            // Glyphs are gathered per colour, so a colour whose balls show different marks ends up
            // with more than one entry.
            glyphsOf[move.color].insert(look->glyph);
            numbers.insert(move.number);
            if (mode() == GameType::Math) {
                EXPECT_EQ(look->glyph, std::to_string(move.number));
            }
        }
    switch (mode()) {
        case GameType::Normal:
            // Only colours that occur are in the map, so this accepts any choice of colours as
            // long as each comes in fours.
            for (const auto& [colour, count] : colourCount) EXPECT_EQ(count % 4, 0);
            break;
        case GameType::Colors:
        case GameType::Colors2:
            // Indexing the map with a missing colour inserts a count of 0, so an absent colour
            // fails the comparison instead of being passed over.
            for (Colors c : {Colors::Orange, Colors::Yellow, Colors::Blue, Colors::Cream}) EXPECT_EQ(colourCount[c], 4);
            break;
        case GameType::Math:
            // A multiset compares without regard to list order but still notices a number that is
            // missing or present twice.
            EXPECT_EQ(numbers, (std::multiset<int>{1, 2, 6, 7, 4, 5, 9, 10, 16, 17, 21, 22, 19, 20, 24, 25}));
            break;
    }
    // Math is left out because its glyph is the ball's number, so balls of one colour may show
    // different marks.
    if (mode() != GameType::Math) {
        // One glyph per colour and no glyph shared by two colours.
        std::set<std::string> all;
        for (const auto& [colour, glyphs] : glyphsOf) {
            EXPECT_EQ(glyphs.size(), 1u);
            all.insert(*glyphs.begin());
        }
        // Four colours with four marks give 4 on both sides; if two colours shared a mark, the
        // left side would drop to 3.
        EXPECT_EQ(all.size(), glyphsOf.size());
    }
    if (mode() == GameType::Colors2) {
        for (int g = 0; g < 4; ++g) {
            std::set<Colors> cellColours;
            for (const auto& cell : play.ABCD[g].abcd) cellColours.insert(cell->get<quartet::PanelDetect>()->color);
            // With four cells to a group, a set of four colours means each colour appears exactly
            // once in it.
            EXPECT_EQ(cellColours, (std::set<Colors>{Colors::Blue, Colors::Cream, Colors::Yellow, Colors::Orange}));
        }
    }
}

// After the spawns every ball rests on its own cell and overlaps that cell's
// slot area only, so the slot record reads the board as it looks.
TEST_P(SceneContent, RestingBallsOverlapOnlyTheirOwnSlot) {
    // The balls must be spawned and the slot areas must have had physics steps to record them
    // before the board is read.
    game.h.frames(3);
    const auto& play = game.play();
    std::vector<const GameObject*> slots;
    for (const auto& group : play.ABCD)
        for (const auto& cell : group.abcd) slots.push_back(&cell->findInChildren<quartet::CorrectPos>()->gameObject());
    // Places an object's trigger shape at its world x and y. Depth is dropped, so a ball and a
    // slot area are compared in the board's plane.
    auto placed = [](const GameObject& o) {
        const engine::Vec3 p = o.position();
        return engine::PlacedShape{o.get<engine::TriggerArea>()->shape, {p.x, p.y}, {1, 1}};
    };
    std::set<const GameObject*> seen;
    for (int g = 0; g < 4; ++g)
        for (int p = 0; p < 4; ++p) {
            const GameObject* ball = play.theBalls[g].balls[p].get();
            ASSERT_NE(ball, nullptr);
            seen.insert(ball);
            const GameObject& cell = *play.ABCD[g].abcd[p];
            EXPECT_EQ(ball->position().x, cell.position().x);
            EXPECT_EQ(ball->position().y, cell.position().y);
            int overlapped = 0;
            // Counts overlaps with all sixteen slot areas, not just the ball's own, so an area
            // reaching into a neighbouring cell would push the count above 1.
            for (const GameObject* slot : slots) overlapped += engine::overlaps(placed(*ball), placed(*slot)) ? 1 : 0;
            EXPECT_EQ(overlapped, 1);
            // The index p follows the group's cell list, while the slot record is indexed by panel
            // in reading order. The two may differ, so the record is looked up through the cell's
            // own panel.
            const int panel = cell.findInChildren<quartet::CorrectPos>()->Panel;
            EXPECT_EQ(play.ABCDBalls[g].abcdBalls[panel].get(), ball);
        }
    EXPECT_EQ(seen.size(), 16u);
}

TEST_P(SceneContent, PauseAndContinueButtonsDriveTheTimer) {
    game.h.frames(3);
    game.h.tap(game.h.object("Pause Button"));
    EXPECT_TRUE(game.play().pause);
    EXPECT_TRUE(game.timer().PausedText->activeSelf());
    for (GameObject* ball : game.balls()) EXPECT_FALSE(ball->activeSelf());
    EXPECT_EQ(game.h.audio.count("pause_click"), 1);
    // Read after the tap, because a tap runs frames of its own and the clock can still move before
    // the pause takes hold.
    const float stoppedAt = game.timer().timespend;
    game.h.frames(30);
    EXPECT_EQ(game.timer().timespend, stoppedAt);

    // The continue button lives on the paused panel.
    game.h.tap(game.h.object("Continue Button"));
    EXPECT_FALSE(game.play().pause);
    EXPECT_FALSE(game.timer().PausedText->activeSelf());
    for (GameObject* ball : game.balls()) EXPECT_TRUE(ball->activeSelf());
    game.h.frames(3);
    EXPECT_GT(game.timer().timespend, stoppedAt);
    // Pausing and continuing play the same clip, so the count goes from 1 to 2.
    EXPECT_EQ(game.h.audio.count("pause_click"), 2);
}

// The nine places of the cross hold parking cells: ordinary cells with no
// slot area, outside every group, free at the start. A cancel area frames
// the board all around.
TEST_P(SceneContent, ParkingCellsFillTheCrossAndCancelAreasFrameTheBoard) {
    game.h.frames(2);
    const auto& play = game.play();
    std::set<const GameObject*> groupCells;
    // The starting extremes lie far outside the board, so the first cell replaces both.
    engine::Vec3 low{1e9f, 1e9f, 0}, high{-1e9f, -1e9f, 0};
    for (const auto& group : play.ABCD)
        for (const auto& cell : group.abcd) {
            groupCells.insert(cell.get());
            const engine::Vec3 p = cell->position();
            low = {std::min(low.x, p.x), std::min(low.y, p.y), 0};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), 0};
        }
    const engine::Vec3 centre{(low.x + high.x) / 2, (low.y + high.y) / 2, 0};
    // The group cells stand at -2, -1, 1 and 2 steps from the centre, with the cross in the gap at
    // 0. The outer columns are therefore four steps apart.
    const float pitch = (high.x - low.x) / 4;
    // Goes through screen coordinates, so it finds what a pointer at that place would hit, not
    // merely what is positioned there.
    auto hit = [&](engine::Vec3 world) { return game.h.scene().hitTest(game.h.screenOf(world)); };

    std::set<const GameObject*> parking;
    for (int i = -2; i <= 2; ++i)
        for (const engine::Vec3 place : {engine::Vec3{centre.x + i * pitch, centre.y, 0},
                                         engine::Vec3{centre.x, centre.y + i * pitch, 0}}) {
            const GameObject* at = hit(place);
            ASSERT_NE(at, nullptr) << place.x << "," << place.y;
            EXPECT_TRUE(at->get<quartet::PanelDetect>()) << at->name();
            EXPECT_NE(at->label(), quartet::kCancelAreaLabel);
            EXPECT_EQ(at->findInChildren<quartet::CorrectPos>(), nullptr) << "no slot area";
            EXPECT_EQ(groupCells.count(at), 0u);
            EXPECT_EQ(at->position().x, place.x);
            EXPECT_EQ(at->position().y, place.y);
            parking.insert(at);
        }
    // The loop visits ten places, five along each arm, but i = 0 yields the centre both times, and
    // the set keeps it once.
    EXPECT_EQ(parking.size(), 9u);
    // Just past the board's outer edge (two and a half cells from the centre).
    const float outside = 2.5f * pitch + 30.0f;
    // Four points lie just beyond the middle of each side. The fifth is twice as far above, over
    // the left column, to show that the frame extends well past the edge.
    for (engine::Vec3 off : {engine::Vec3{centre.x, centre.y + outside, 0}, engine::Vec3{centre.x, centre.y - outside, 0},
                             engine::Vec3{centre.x - outside, centre.y, 0}, engine::Vec3{centre.x + outside, centre.y, 0},
                             engine::Vec3{low.x, centre.y + 2 * outside, 0}}) {
        const GameObject* at = hit(off);
        ASSERT_NE(at, nullptr) << off.x << "," << off.y;
        EXPECT_EQ(at->label(), quartet::kCancelAreaLabel);
    }
}

// Every cell and parking place is a stop for the keyboard's cursor; in the
// modes whose cells carry a mark, the mark also sits small in the tile's
// corner, where a ball resting on the cell leaves it in sight.
TEST_P(SceneContent, CellsAreKeyboardStopsAndTheirCornerMarksStayClearOfABall) {
    game.h.frame();  // the balls are spawned
    int stops = 0;
    for (const auto& object : game.h.scene().objects())
        if (object->get<engine::KeyNavigable>()) {
            ++stops;
            EXPECT_TRUE(object->get<quartet::PanelDetect>()) << object->name();
            EXPECT_NE(object->label(), quartet::kCancelAreaLabel) << object->name();
        }
    // Sixteen group cells plus the nine parking cells of the cross.
    EXPECT_EQ(stops, 25);

    ASSERT_FALSE(game.balls().empty());
    // The visual's size is a full width, so half of it is the disc's radius. The first ball stands
    // for all of them.
    const float ballRadius = game.balls()[0]->get<engine::ShapeVisual>()->size.x * 0.5f;
    for (int g = 0; g < 4; ++g)
        for (int p = 0; p < 4; ++p) {
            GameObject& cell = *game.play().ABCD[g].abcd[p];
            const auto* tile = cell.get<engine::ShapeVisual>();
            GameObject* mark = nullptr;
            // The mark is recognised as a child of the cell that has a visual; children without
            // one are passed over. In Normal mode none may be found.
            for (const auto& object : game.h.scene().objects())
                if (object->parent() == &cell && object->get<engine::ShapeVisual>()) mark = object.get();
            if (mode() == GameType::Normal) {
                EXPECT_EQ(mark, nullptr);
                continue;
            }
            ASSERT_NE(mark, nullptr) << cell.name();
            const auto* glyph = mark->get<engine::ShapeVisual>();
            EXPECT_EQ(glyph->glyph, tile->glyph) << "the tile's own mark, small";
            EXPECT_FALSE(glyph->glyph.empty());
            EXPECT_GT(glyph->glyphColor.a, tile->glyphColor.a) << "easier to read than the faint one under a ball";
            EXPECT_GT(glyph->drawOrder, tile->drawOrder);
            // The glyph takes half its box's height; its inner corner lies outside the ball's disc.
            const float half = glyph->size.y * 0.25f;
            // Half the glyph's height is a quarter of its box. Subtracting it from the mark's
            // offset gives the glyph corner nearest the ball: an offset of 70 with a box of 40
            // gives 70 - 10 = 60.
            const float dx = std::fabs(mark->position().x - cell.position().x) - half;
            const float dy = std::fabs(mark->position().y - cell.position().y) - half;
            // The distance is measured diagonally, since a corner can clear a round ball even when
            // dx and dy are each smaller than the radius. With both at 60 it is about 84.9.
            EXPECT_GT(std::hypot(dx, dy), ballRadius) << cell.name();
            EXPECT_LT(std::fabs(mark->position().x - cell.position().x) + half, tile->size.x * 0.5f) << "inside the tile";
        }
}

TEST_P(SceneContent, HomeButtonReturnsToTheMenuHalfASecondLater) {
    if (!game.h.engine.hasScene(0)) game.h.engine.registerScene(0, "Menu", [](engine::Scene&) {});
    game.h.frames(2);
    game.h.tap(game.h.object(quartet::names::kHomeButton));
    EXPECT_EQ(game.h.audio.count("click"), 1);
    // At 0.4 seconds the round's scene must still be loaded; the further 0.2 seconds carry the
    // time past the half-second delay.
    game.h.runFor(0.4f);
    EXPECT_EQ(game.h.scene().buildIndex(), buildIndexOf(mode()));
    game.h.runFor(0.2f);
    EXPECT_EQ(game.h.scene().buildIndex(), 0);
}

TEST_P(SceneContent, LostConnectionHoldsTheRoundUntilItReturns) {
    game.h.frames(3);
    const GameObject& offline = game.h.object("No Connection Text");
    EXPECT_FALSE(offline.activeSelf());

    game.h.platform.reach = engine::Reachability::NotReachable;
    game.h.frames(2);
    EXPECT_TRUE(game.play().noInternet);
    EXPECT_TRUE(offline.activeSelf());
    for (GameObject* ball : game.balls()) EXPECT_FALSE(ball->activeSelf());
    // Taken once the hold is in force, so the thirty frames that follow must leave the clock
    // exactly equal.
    const float heldAt = game.timer().timespend;
    game.h.frames(30);
    EXPECT_EQ(game.timer().timespend, heldAt);

    // The connection returns as mobile data, showing that the round resumes on this kind of
    // network too.
    game.h.platform.reach = engine::Reachability::ViaCarrierDataNetwork;
    game.h.frames(3);
    EXPECT_FALSE(game.play().noInternet);
    EXPECT_FALSE(offline.activeSelf());
    for (GameObject* ball : game.balls()) EXPECT_TRUE(ball->activeSelf());
    EXPECT_GT(game.timer().timespend, heldAt);
}

// Runs every SceneContent test once per mode. The mode name becomes part of the test name, so it
// must be unique and made of characters GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(AllModes, SceneContent, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return modeName(info.param); });

// On a screen wider than the portrait reference the picture keeps its shape,
// with bars at the sides, and the board still answers the pointer.
TEST(SceneAspect, WiderScreenGetsSideBars) {
    Game game(3);
    // Set before the round starts, so the scene is loaded with the wide screen already in place.
    game.h.engine.setScreen({1440, 1920});
    game.start(GameType::Normal, 120);
    game.h.frames(2);
    const engine::Camera& camera = *game.h.scene().mainCamera();
    // A picture 0.75 of 1440 wide is 1080 pixels across at a height of 1920. The remaining 360 are
    // split into bars of 180, which is 0.125 of the width on each side.
    EXPECT_NEAR(camera.viewport.width, 0.75f, 1e-4f);
    EXPECT_NEAR(camera.viewport.x, 0.125f, 1e-4f);
    // The ball resting on a cell answers over the whole of it, up to its edge.
    const GameObject& cell = *game.play().ABCD[0].abcd[0];
    const engine::Vec3 nearEdge{cell.position().x, cell.position().y + 90.0f, 0.0f};
    // The hit must be the ball and not the cell beneath it, even 90 units above the centre, so a
    // drag can begin near the cell's edge.
    EXPECT_EQ(game.h.scene().hitTest(game.h.screenOf(nearEdge)), game.play().theBalls[0].balls[0].get());
}

}  // namespace
}  // namespace scene_tests
