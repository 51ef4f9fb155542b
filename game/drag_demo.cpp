/*
 * Builds the small example boards and groups for the game's help and plays a list of moves on them
 * as a looping animation. The constructor turns the moves into a timetable once, one beat per
 * move, each starting where the last ended. After that nothing is changed: a query folds its time
 * into the loop, finds the beat it falls in and works the picture out afresh from the starting
 * board, so times may be asked for in any order.
 */
#include "game/drag_demo.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace quartet::demo {

planner::Board smallBoard() {
    planner::Board board;
    board.mode = GameType::Normal;
    // The group's four cells, slots left to right and top to bottom, then
    // the cross: its column on the right, top to bottom, and its row below.
    board.cells = {
        {0, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 0, 2}, {1, 1, 0, 3},
        {2, 0, -1, -1}, {2, 1, -1, -1}, {2, 2, -1, -1}, {0, 2, -1, -1}, {1, 2, -1, -1},
    };
    board.balls = {{Colors::Blue, 0}, {Colors::Blue, 0}, {Colors::Blue, 0},
                   {Colors::Orange, 0}, {Colors::Blue, 0}, {Colors::Cream, 0}};
    // Indexed by cell, holding ball indices: cell 5 (column 2, row 1) has ball 5, the cream one,
    // and cell 6 below it ball 4, the blue one.
    board.ballOn = {0, 1, 2, 3, planner::kFree, 5, 4, planner::kFree, planner::kFree};
    return board;
}

GroupView solvedGroup(GameType mode, const std::array<Colors, 4>& cellColours) {
    const GameMode& row = modeOf(mode);
    GroupView view;
    for (int slot = 0; slot < 4; ++slot) {
        view.cells[slot] = {cellColours[slot], slot};
        const int goal = row.goalClass(0, slot, cellColours[slot]);
        RuleBall& ball = view.slots[slot];
        // Tested first, because this marker is neither a number nor a colour and must not reach
        // the casts below.
        if (goal == kAnyOneClass)
            ball = {Colors::Blue, 0};
        else if (row.balls == BallMark::Number)
            ball = {Colors::Deafult, goal};
        else
            ball = {static_cast<Colors>(goal), 0};
    }
    return view;
}

DragScript::DragScript(planner::Board board, std::vector<planner::PlannedMove> moves, Timing timing)
    : board_(std::move(board)), moves_(std::move(moves)), timing_(timing) {
    // With the default timing, a first move over three cells starts at 0.6, glides from 0.95 to
    // 1.55 and ends at 1.95, where the next one starts.
    double t = timing_.before;
    for (const planner::PlannedMove& move : moves_) {
        Beat beat;
        beat.start = t;
        beat.glideFrom = t + timing_.pickUp;
        // The size is unsigned, so taking 1 from an empty route would wrap to a huge count.
        const double steps = move.route.empty() ? 0.0 : static_cast<double>(move.route.size() - 1);
        beat.glideTo = beat.glideFrom + steps * timing_.perCell;
        beat.end = beat.glideTo + timing_.setDown;
        beats_.push_back(beat);
        t = beat.end;
    }
}

DragScript DragScript::planned(const planner::Board& board, Timing timing) {
    std::optional<std::vector<planner::PlannedMove>> plan = planner::planMoves(board);
    return DragScript(board, plan ? std::move(*plan) : std::vector<planner::PlannedMove>{}, timing);
}

double DragScript::loopSeconds() const {
    return (beats_.empty() ? timing_.before : beats_.back().end) + timing_.rest;
}

engine::Vec2 DragScript::placeOf(int cell) const {
    const planner::PlanCell& c = board_.cells[static_cast<std::size_t>(cell)];
    return {static_cast<float>(c.column), static_cast<float>(c.row)};
}

std::vector<engine::Vec2> DragScript::placesAfter(std::size_t made) const {
    std::vector<engine::Vec2> places(board_.balls.size());
    for (std::size_t cell = 0; cell < board_.ballOn.size(); ++cell)
        if (const int ball = board_.ballOn[cell]; ball >= 0)
            places[static_cast<std::size_t>(ball)] = placeOf(static_cast<int>(cell));
    // Later moves overwrite earlier ones, so a ball moved twice ends at its last route's end.
    for (std::size_t m = 0; m < made && m < moves_.size(); ++m)
        if (!moves_[m].route.empty()) places[static_cast<std::size_t>(moves_[m].ball)] = placeOf(moves_[m].route.back());
    return places;
}

std::vector<engine::Vec2> DragScript::startPlaces() const { return placesAfter(0); }

std::vector<engine::Vec2> DragScript::endPlaces() const { return placesAfter(moves_.size()); }

DragScript::Pose DragScript::at(double seconds) const {
    const double loop = loopSeconds();
    // A zero loop is kept from fmod, which would give NaN.
    const double t = loop > 0.0 ? std::fmod(std::max(seconds, 0.0), loop) : 0.0;
    Pose pose;
    std::size_t made = 0;
    while (made < beats_.size() && t >= beats_[made].end) ++made;
    pose.balls = placesAfter(made);
    // Says only that the moves have run out; the board itself is not checked.
    pose.solved = made == beats_.size() && !beats_.empty();
    if (made == beats_.size() || t < beats_[made].start) return pose;

    const planner::PlannedMove& move = moves_[made];
    const Beat& beat = beats_[made];
    pose.move = static_cast<int>(made);
    // The reads of front and back below need at least one cell.
    if (move.route.empty()) return pose;
    engine::Vec2& ball = pose.balls[static_cast<std::size_t>(move.ball)];
    if (t < beat.glideTo) pose.held = move.ball;
    if (t < beat.glideFrom) {
        ball = placeOf(move.route.front());
    } else if (t < beat.glideTo) {
        // Cell to cell along the route, at an even pace.
        const double along = (t - beat.glideFrom) / timing_.perCell;
        // Rounding could carry the last step past the route's end. A glide lasts some time only
        // with two or more cells, so the subtraction cannot wrap. On three cells, 0.45 s at 0.3
        // per cell gives 1.5: step 1, half way to the last cell.
        const std::size_t step = std::min(static_cast<std::size_t>(along), move.route.size() - 2);
        const float share = static_cast<float>(std::clamp(along - static_cast<double>(step), 0.0, 1.0));
        const engine::Vec2 a = placeOf(move.route[step]), b = placeOf(move.route[step + 1]);
        ball = {a.x + (b.x - a.x) * share, a.y + (b.y - a.y) * share};
    } else {
        // The move counts as made only at its end, so placesAfter still has this ball on its old
        // cell.
        ball = placeOf(move.route.back());
    }
    return pose;
}

double DragScript::untilChange(double seconds) const {
    const double loop = loopSeconds();
    if (loop <= 0.0) return 0.0;
    const double t = std::fmod(std::max(seconds, 0.0), loop);
    // The restart is the fallback when no beat has a later moment, as in the final rest.
    double next = loop;
    for (const Beat& beat : beats_) {
        if (t >= beat.glideFrom && t < beat.glideTo) return 0.0;
        for (const double moment : {beat.start, beat.glideFrom, beat.glideTo, beat.end})
            if (moment > t) next = std::min(next, moment);
    }
    return next - t;
}

}  // namespace quartet::demo
