#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/headless/harness.h"
#include "game/game_play.h"
#include "game/game_type.h"
#include "game/move.h"
#include "game/panel_detect.h"
#include "game/panel_manager.h"
#include "game/timer.h"
#include "platform/ads.h"
#include "scenes/layout.h"
#include "services/audio_manager.h"

// A small game scene for tests: the sixteen cells and the cancel frame where
// the real scenes put them (scenes/layout.h), no parking cells, sixteen ball
// templates, the clock, texts, ADS and sounds.
//
// Two sizes differ from the real scenes on purpose, so the drag rules'
// edge cases can be reached: a ball's pointer area is smaller than its cell
// (a dragged ball can be pulled onto an occupied cell through the part of the
// cell it leaves free), and a slot area covers its whole cell (a ball set
// across two cells stands in both). The pull is slow enough to watch.
namespace quartet::test {

inline constexpr float kCellStep = scenes::layout::kPitch;
inline constexpr float kCellSize = scenes::layout::kCellPointerSize;
inline constexpr float kBallPointerRadius = 62.0f;
inline constexpr float kBallTriggerRadius = scenes::layout::kBallTriggerRadius;
inline constexpr float kPlaceDepth = 0.5f;  // shuffle places sit at their own depth
inline constexpr float kMoveSpeed = 1200.0f;

// The colour each group needs in the Colors mode, and the Math numbers.
inline constexpr std::array<Colors, 4> kGroupColour = {Colors::Orange, Colors::Yellow, Colors::Blue, Colors::Cream};
inline constexpr std::array<std::array<int, 4>, 4> kGroupNumbers = {
    {{1, 2, 6, 7}, {4, 5, 9, 10}, {16, 17, 21, 22}, {19, 20, 24, 25}}};

struct FixtureOptions {
    GameType mode = GameType::Normal;
    // Shuffle places left present in group A (4 in a sound scene).
    int placesInGroupA = 4;
    // Put a stray object into one ball-list entry before the spawns.
    bool prefillBallEntry = false;
    // Every template carries this colour instead of its group's colour.
    bool oneColour = false;
};

// The cancel frame: its inner edge's distance from the board's centre, and its width.
inline constexpr float kCancelFrameInner = scenes::layout::kBoardHalfExtent + scenes::layout::kCancelGap;
inline constexpr float kCancelFrameWidth = 200.0f;

// Centre of cell p of group g (depth 0).
engine::Vec3 cellCentre(int group, int panel);
// Centre of a place of the 5 x 5 grid (column, row from the top); the cross has no cell.
engine::Vec3 crossPlace(int column, int row);
// Colour of cell p of each group in Colors2 scenes: one cell of each colour.
Colors colors2CellColour(int panel);

void buildGameScene(engine::Scene& scene, const FixtureOptions& options);

// A harness with the fixture loaded, and handles on its parts.
class GameRig {
public:
    explicit GameRig(std::uint64_t seed = 7) : h(seed) {}

    engine::headless::Harness h;

    // Stores the limit (unless negative, which leaves "Time" absent) and loads a fresh scene.
    void start(const FixtureOptions& options = {}, int limit = 120);

    GamePlay& gamePlay() const;
    Timer& timer() const;
    PanelManager& panels() const;
    ADS& ads() const;
    engine::GameObject& object(const std::string& name) const { return h.object(name); }
    bool shown(const std::string& name) const { return object(name).activeSelf(); }
    engine::GameObject& cell(int group, int panel) const;
    engine::GameObject& ball(int group, int panel) const;  // spawned onto that cell
    Move& move(const engine::GameObject& ball) const { return *ball.get<Move>(); }
    std::string clockText() const { return timer().timeText->text; }

    // Pointer at a world point without a frame; then frame(dt) applies it.
    void pointerAt(engine::Vec3 world);
    void pointerDownAt(engine::Vec3 world);
    void pointerUpAt(engine::Vec3 world);
    void frame(float dt = engine::headless::Harness::kFrame) { h.frame(dt); }
    void frames(int count, float dt = engine::headless::Harness::kFrame) { h.frames(count, dt); }
    void runFor(float seconds, float dt = engine::headless::Harness::kFrame) { h.runFor(seconds, dt); }

    // Puts every ball on a cell that satisfies the mode's rule (by hand, as
    // if dragged) and, unless told otherwise, lets physics settle the slot record.
    void arrangeSolved(bool settleRecord = true);
    // The ball standing on the centre of cell p of group g.
    engine::GameObject& ballAt(int group, int panel) const;
    // Lets two physics steps pass so the slot record matches the balls again.
    void settle();
};

}  // namespace quartet::test
