/*
 * Builds the planner's board from a live scene in four passes: the cells of the four groups, the
 * remaining cells as parking places, grid indices from the cell positions, then the balls onto the
 * cells. One index runs through the whole function, since out.cells, out.board.cells, the
 * coordinate lists and ballOn all follow the order in which cells were added. A missing
 * controller, cell or ball ends the reading with nothing, so a caller never gets a half-filled
 * board.
 */
#include "game/board_reader.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "game/correct_pos.h"
#include "game/game_play.h"
#include "game/move.h"
#include "game/panel_detect.h"
#include "game/object_names.h"

namespace quartet {
namespace {

// A ball counts as standing on a cell when it is this close to its centre.
constexpr float kOnCentre = 0.5f;

// Grid indices of a set of coordinates: equal values (within a unit) share
// an index, in increasing order.
int indexAmong(const std::vector<float>& values, float v) {
    // Counts the entries lying more than a unit below v. Among columns 0, 2 and 4 the value 4
    // gives 2. The count is a grid index only if the list holds each column or row once, as
    // distinct returns it.
    int index = 0;
    for (float u : values)
        if (u < v - 1.0f) ++index;
    return index;
}

std::vector<float> distinct(std::vector<float> values) {
    // Sorting first means each value need only be compared with the last one kept: 2, 0, 0.4
    // becomes 0, 2.
    std::sort(values.begin(), values.end());
    std::vector<float> out;
    for (float v : values)
        if (out.empty() || v - out.back() > 1.0f) out.push_back(v);
    return out;
}

}  // namespace

std::optional<SceneBoard> readBoard(const engine::Scene& scene) {
    engine::GameObject* controller = scene.find(names::kGamePlay);
    const GamePlay* play = controller ? controller->get<GamePlay>() : nullptr;
    if (!play) return std::nullopt;

    SceneBoard out;
    out.board.mode = play->gameType;
    // Remembers the cells taken by a group, so that the second pass does not enter them again as
    // parking places.
    std::set<const engine::GameObject*> groupCells;
    for (int g = 0; g < 4; ++g)
        for (const engine::ObjectRef& ref : play->ABCD[g].abcd) {
            engine::GameObject* cell = ref.get();
            if (!cell) return std::nullopt;
            const CorrectPos* slot = cell->findInChildren<CorrectPos>();
            planner::PlanCell plan;
            plan.group = g;
            // A group cell with no slot area below it is still part of the board, marked by slot
            // -1.
            plan.slot = slot ? slot->Panel : -1;
            plan.color = cell->get<PanelDetect>()->color;
            out.board.cells.push_back(plan);
            out.cells.push_back(cell);
            groupCells.insert(cell);
        }
    // The other ordinary cells are the parking places.
    for (const auto& object : scene.objects()) {
        const PanelDetect* detect = object->get<PanelDetect>();
        if (!detect || object->isDestroyed() || object->isTemplate() || groupCells.count(object.get())) continue;
        if (object->label() == kCancelAreaLabel) continue;
        // A parking cell keeps the defaults of PlanCell apart from the column and row filled in
        // below. Both lists must grow together to keep their indices matched.
        out.board.cells.push_back(planner::PlanCell{});
        out.cells.push_back(object.get());
    }

    std::vector<float> xs, ys;
    for (const engine::GameObject* cell : out.cells) {
        xs.push_back(cell->position().x);
        ys.push_back(-cell->position().y);  // row 0 at the top
    }
    // The grid is derived from the positions alone, so the columns and rows need not be evenly
    // spaced.
    const std::vector<float> columns = distinct(xs), rows = distinct(ys);
    for (std::size_t i = 0; i < out.cells.size(); ++i) {
        out.board.cells[i].column = indexAmong(columns, xs[i]);
        out.board.cells[i].row = indexAmong(rows, ys[i]);
    }

    out.board.ballOn.assign(out.cells.size(), planner::kFree);
    for (const TheBalls& group : play->theBalls)
        for (const engine::ObjectRef& ref : group.balls) {
            engine::GameObject* ball = ref.get();
            if (!ball || !ball->activeInHierarchy()) return std::nullopt;
            const Move* move = ball->get<Move>();
            // Taken before the ball is added, so it is the ball's place in both ball lists and the
            // number ballOn stores.
            const int index = static_cast<int>(out.balls.size());
            out.balls.push_back(ball);
            out.board.balls.push_back({move->color, move->number});
            bool placed = false;
            for (std::size_t i = 0; i < out.cells.size() && !placed; ++i) {
                const engine::Vec3 c = out.cells[i]->position(), b = ball->position();
                if (std::abs(c.x - b.x) <= kOnCentre && std::abs(c.y - b.y) <= kOnCentre) {
                    if (out.board.ballOn[i] != planner::kFree) return std::nullopt;  // two on one cell
                    out.board.ballOn[i] = index;
                    placed = true;
                }
            }
            if (!placed) return std::nullopt;
        }
    return out;
}

}  // namespace quartet
