/*
 * Builds a small playable scene in memory and gives tests handles to drive and inspect it.
 * buildGameScene creates the objects, wires their components to each other and fills the lists
 * that GamePlay reads. GameRig::start hands that builder to the harness, so the rig's other
 * methods need a start call first. They find objects by the names given during building, or
 * through the lists held by GamePlay. Pointer calls only feed input to the engine, while
 * arrangeSolved moves balls directly and can then run physics.
 */
#include "game_fixture.h"

#include <stdexcept>

#include "engine/areas.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "engine/visuals.h"
#include "game/correct_pos.h"

namespace quartet::test {
namespace {

// Joins the two indices as digits, so id(2, 3) gives "23". Names stay unique only while both
// indices are single digits: id(1, 23) and id(12, 3) would both give "123".
std::string id(int a, int b) { return std::to_string(a) + std::to_string(b); }

// The clip holds 100 zero samples, so it is silent but not empty, and tests can tell clips apart
// by name.
std::shared_ptr<const engine::AudioClip> clip(const std::string& name) {
    auto made = std::make_shared<engine::AudioClip>();
    made->name = name;
    made->samples.assign(100, 0.0f);
    return made;
}

engine::ComponentRef<engine::TextLabel> label(engine::Scene& scene, const std::string& name, bool shown = true) {
    engine::GameObject& object = scene.create(name);
    object.setActive(shown);
    return &object.add<engine::TextLabel>(name);
}

engine::GameObject& plain(engine::Scene& scene, const std::string& name, bool shown = true) {
    engine::GameObject& object = scene.create(name);
    object.setActive(shown);
    return object;
}

engine::GameObject& cancelArea(engine::Scene& scene, const std::string& name, engine::Vec3 at, float w, float h) {
    engine::GameObject& area = scene.create(name);
    area.setLabel(std::string(kCancelAreaLabel));
    area.setPosition(at);
    area.add<engine::PointerArea>(engine::Shape2D::box(w, h));
    area.add<PanelDetect>().color = Colors::Deafult;
    return area;
}

}  // namespace

engine::Vec3 cellCentre(int group, int panel) { return scenes::layout::cellPlace(group, panel); }

engine::Vec3 crossPlace(int column, int row) { return scenes::layout::gridPlace(column, row); }

// The panel index picks the colour, whatever the group: panel 0 is Orange and panel 3 is Cream.
// There is no bounds check, so panel must be 0 to 3.
Colors colors2CellColour(int panel) { return kGroupColour[panel]; }

void buildGameScene(engine::Scene& scene, const FixtureOptions& options) {
    engine::GameObject& cameraObject = scene.create("Camera");
    cameraObject.setPosition({0.0f, 0.0f, -10.0f});
    engine::Camera& camera = cameraObject.add<engine::Camera>();
    camera.isMain = true;
    camera.orthoHalfHeight = 960.0f;  // one world unit per pixel on 1080 x 1920

    engine::GameObject& positions = scene.create("Positions");
    PanelManager& panels = positions.add<PanelManager>();
    panels.moveSpeed = kMoveSpeed;

    engine::GameObject& gamePlayObject = scene.create("GamePlay");
    GamePlay& gp = gamePlayObject.add<GamePlay>();
    gp.gameType = options.mode;
    // GamePlay and PanelManager refer to each other, so both must exist before either link can be
    // set.
    panels.gamePlay = &gp;
    gp.panelManager = &panels;

    Timer& timer = scene.create("Timer").add<Timer>();
    timer.gamePlay = &gp;
    timer.timesUpText = &plain(scene, "TimesUp", false);
    timer.PausedText = &plain(scene, "Paused", false);
    timer.wellDoneText = &plain(scene, "WellDone", false);
    timer.TimeText = &plain(scene, "TimeFrame");
    timer.timeText = label(scene, "Clock");
    gp.timer = &timer;

    gp.ads = scene.create("ADS").add<ADS>().roundReport();

    engine::GameObject& audioObject = scene.create("Audio");
    AudioManager& audio = audioObject.add<AudioManager>();
    audio.PanelsSource = &scene.create("PanelsSource", &audioObject).add<engine::AudioSource>();
    audio.TimeSource = &scene.create("TimeSource", &audioObject).add<engine::AudioSource>();
    audio.SoundSource = &scene.create("SoundSource", &audioObject).add<engine::AudioSource>();
    audio.Click = clip("click");
    audio.Pause = clip("pause");
    audio.Time = clip("time");
    audio.Panels = clip("panels");
    audio.SelectTime = clip("select");
    gp.audioManager = &audio;

    gp.youWinText = &plain(scene, "YouWin", false);
    gp.youLoseText = &plain(scene, "YouLose", false);
    gp.recordText = label(scene, "Record");
    gp.newRecordText = label(scene, "NewRecord", false);
    gp.TimeMin = label(scene, "TimeMinCaption");
    gp.timeMin = &plain(scene, "TimeMin");
    gp.proTimeMin = &plain(scene, "ProTimeMin");
    for (int i = 0; i < 2; ++i) {
        gp.time30sec[i] = &plain(scene, "Time30s" + std::to_string(i));
        gp.timeNo30sec[i] = &plain(scene, "TimeNo30s" + std::to_string(i));
    }

    // Cells are appended in ascending panel order, which makes index p in abcd the same as
    // CorrectPos::Panel and the second digit of the cell's name. arrangeSolved and ballAt index
    // the list on that basis.
    for (int g = 0; g < 4; ++g) {
        for (int p = 0; p < 4; ++p) {
            engine::GameObject& cell = scene.create("Cell" + id(g, p));
            cell.setPosition(cellCentre(g, p));
            cell.add<engine::PointerArea>(engine::Shape2D::box(kCellSize, kCellSize));
            // Only Colors2 gives cells a colour of their own, and arrangeSolved reads it back from
            // here to find a matching cell.
            cell.add<PanelDetect>().color = options.mode == GameType::Colors2 ? colors2CellColour(p) : Colors::Deafult;
            engine::GameObject& slot = scene.create("Slot" + id(g, p), &cell);
            slot.setLabel(std::string(kSlotAreaLabel));
            slot.add<engine::TriggerArea>(engine::Shape2D::box(kCellSize, kCellSize), false);
            CorrectPos& cp = slot.add<CorrectPos>();
            cp.Group = g;
            cp.Panel = p;
            gp.ABCD[g].abcd.push_back(&cell);
        }
        for (int k = 0; k < 4; ++k) {
            // Leaves out the last places of group 0 only. With placesInGroupA at 3, Place03 is not
            // created and abcds[0].abcds[3] is not assigned; the other groups keep all four.
            if (g == 0 && k >= options.placesInGroupA) continue;
            engine::GameObject& place = scene.create("Place" + id(g, k));
            const engine::Vec3 at = cellCentre(g, k);
            place.setPosition({at.x, at.y, kPlaceDepth});
            gp.abcds[g].abcds[k] = &place;
        }
    }

    // The cross between the groups holds no cell; the frame around the board cancels.
    const engine::Vec2 c = scenes::layout::kBoardCentre;
    // The side strips are centred half a width beyond the inner edge, so they start exactly there
    // and reach 200 units outwards. Each strip is as long as the whole frame, so neighbours
    // overlap at the corners and leave no gap.
    const float inner = kCancelFrameInner, width = kCancelFrameWidth, across = 2.0f * (inner + width);
    cancelArea(scene, "CancelLeft", {c.x - inner - width / 2, c.y, 0.0f}, width, across);
    cancelArea(scene, "CancelRight", {c.x + inner + width / 2, c.y, 0.0f}, width, across);
    cancelArea(scene, "CancelTop", {c.x, c.y + inner + width / 2, 0.0f}, across, width);
    cancelArea(scene, "CancelBottom", {c.x, c.y - inner - width / 2, 0.0f}, across, width);

    // Template list k, entry n carries what ball n of group k needs, so every
    // mode can be solved by putting each ball where its numbers say.
    for (int k = 0; k < 4; ++k)
        for (int n = 0; n < 4; ++n) {
            engine::GameObject& ball = scene.createTemplate("Ball" + id(k, n));
            // Spreads the templates on a grid starting at 2000, well outside the camera's 960 unit
            // half height. Entry n of list k sits at x 2000 + 100n and y 2000 + 100k, so Ball23 is
            // at (2300, 2200).
            ball.setPosition({2000.0f + 100.0f * n, 2000.0f + 100.0f * k, Move::kRestingDepth});
            ball.add<engine::PointerArea>(engine::Shape2D::circle(kBallPointerRadius));
            ball.add<engine::TriggerArea>(engine::Shape2D::circle(kBallTriggerRadius), true);
            ball.add<engine::ShapeVisual>().drawOrder = 2;
            Move& move = ball.add<Move>();
            // With oneColour, only four cells can match Cream in the colour-based modes, so
            // arrangeSolved throws at the fifth ball. Math is unaffected because it compares
            // numbers.
            move.color = options.oneColour ? Colors::Cream : kGroupColour[k];
            move.number = kGroupNumbers[k][n];
            gp.InstBalls[k].InstBall[n] = &ball;
        }

    // Occupies the entry for group 1, panel 2 with an object that has no Move component.
    if (options.prefillBallEntry) gp.theBalls[1].balls[2] = &plain(scene, "Stray");
}

void GameRig::start(const FixtureOptions& options, int limit) {
    // The limit has to be in the store before the scene is built. Zero is stored like any other
    // limit; a negative one skips the write.
    if (limit >= 0) h.store.setInt("Time", limit);
    // Options are captured by value, so the builder does not depend on the caller's object, which
    // may be a temporary default argument.
    h.build([options](engine::Scene& scene) { buildGameScene(scene, options); });
}

GamePlay& GameRig::gamePlay() const { return *object("GamePlay").get<GamePlay>(); }
Timer& GameRig::timer() const { return *object("Timer").get<Timer>(); }
PanelManager& GameRig::panels() const { return *object("Positions").get<PanelManager>(); }
ADS& GameRig::ads() const { return *object("ADS").get<ADS>(); }
engine::GameObject& GameRig::cell(int group, int panel) const { return object("Cell" + id(group, panel)); }

// Looks up the spawn entry, not the current position, so it returns the same ball after a drag.
// Use ballAt to ask what stands on a cell now.
engine::GameObject& GameRig::ball(int group, int panel) const {
    engine::GameObject* found = gamePlay().theBalls[group].balls[panel].get();
    if (!found) throw std::runtime_error("no ball on cell " + id(group, panel));
    return *found;
}

void GameRig::pointerAt(engine::Vec3 world) { h.engine.pointerMove(h.screenOf(world)); }
void GameRig::pointerDownAt(engine::Vec3 world) {
    // Moves first, so the press happens with the pointer already at the target point rather than
    // wherever it was last.
    h.engine.pointerMove(h.screenOf(world));
    h.engine.pointerDown(h.screenOf(world));
}
void GameRig::pointerUpAt(engine::Vec3 world) {
    h.engine.pointerMove(h.screenOf(world));
    h.engine.pointerUp(h.screenOf(world));
}

void GameRig::settle() {
    frame(engine::Engine::kPhysicsStep);
    frame(engine::Engine::kPhysicsStep);
}

// Gives each ball the first free cell that fits, in group then panel order. This greedy choice
// cannot block a later ball, because two balls either fit exactly the same cells or share none.
// Call it once the balls have spawned: every list entry is dereferenced and must carry a Move. If
// a ball finds no cell it throws, leaving the earlier balls where they were put.
void GameRig::arrangeSolved(bool settleRecord) {
    GamePlay& gp = gamePlay();
    std::array<std::array<bool, 4>, 4> taken{};
    auto put = [&](engine::GameObject& ball, int g, int p) {
        taken[g][p] = true;
        const engine::Vec3 at = gp.ABCD[g].abcd[p]->position();
        // Copies x and y exactly, which ballAt's equality test relies on, and keeps the ball's own
        // depth.
        ball.setPosition({at.x, at.y, ball.position().z});
    };
    for (const TheBalls& group : gp.theBalls)
        for (const engine::ObjectRef& ref : group.balls) {
            engine::GameObject& ball = *ref;
            const Move& m = move(ball);
            bool placed = false;
            for (int g = 0; g < 4 && !placed; ++g)
                for (int p = 0; p < 4 && !placed; ++p) {
                    if (taken[g][p]) continue;
                    bool fits = false;
                    switch (gp.gameType) {
                        // Both modes ask only for the right group, so a Blue ball fits any of the
                        // four cells of group 2.
                        case GameType::Normal:
                        case GameType::Colors: fits = m.color == kGroupColour[g]; break;
                        // The cell's own colour decides here. A Yellow ball fits panel 1 of any
                        // group, and the first one goes to group 0.
                        case GameType::Colors2: fits = gp.ABCD[g].abcd[p]->get<PanelDetect>()->color == m.color; break;
                        // Each number appears once in the table, so exactly one cell fits: 17
                        // belongs to group 2, panel 1.
                        case GameType::Math: fits = kGroupNumbers[g][p] == m.number; break;
                    }
                    if (fits) {
                        put(ball, g, p);
                        placed = true;
                    }
                }
            if (!placed) throw std::runtime_error("the board cannot be solved with these balls");
        }
    // Setting positions by hand does not run physics, so passing false lets a test see the board
    // before the slot record catches up.
    if (settleRecord) settle();
}

engine::GameObject& GameRig::ballAt(int group, int panel) const {
    const engine::Vec3 at = gamePlay().ABCD[group].abcd[panel]->position();
    // Compares x and y exactly and ignores depth, so a ball still sliding towards the centre is
    // not found. Empty entries are skipped, and if two balls share the centre the earlier one in
    // the lists is returned.
    for (const TheBalls& row : gamePlay().theBalls)
        for (const engine::ObjectRef& ball : row.balls)
            if (ball && ball->position().x == at.x && ball->position().y == at.y) return *ball;
    throw std::runtime_error("no ball on the centre of cell " + id(group, panel));
}

}  // namespace quartet::test
