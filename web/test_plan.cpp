// The hook's planner: the live board as the planner's plain value, and the
// moves it plans as routes of points on the canvas, for a test to drag.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/correct_pos.h"
#include "game/game_play.h"
#include "game/move.h"
#include "game/move_planner.h"
#include "game/panel_detect.h"
#include "test_hook.h"

namespace quartet::web {
namespace {

struct LiveCell {
    const engine::GameObject* object;
    engine::Vec2 centre;
};

// Index of a coordinate among the sorted distinct ones (within half a unit).
int rank(const std::vector<float>& sorted, float value) {
    int index = 0;
    for (float v : sorted) {
        if (std::fabs(v - value) < 0.5f) return index;
        ++index;
    }
    return -1;
}

void addDistinct(std::vector<float>& values, float value) {
    for (float v : values)
        if (std::fabs(v - value) < 0.5f) return;
    values.push_back(value);
}

}  // namespace

std::string planFor(engine::Engine& e) {
    const engine::Scene* scene = e.scene();
    const engine::GameObject* g = scene ? scene->find("GamePlay") : nullptr;
    const auto* play = g ? g->get<GamePlay>() : nullptr;
    const engine::Camera* main = scene ? scene->mainCamera() : nullptr;
    if (!play || !main) return "{\"error\":\"no round\"}";

    planner::Board board;
    board.mode = play->gameType;
    std::vector<LiveCell> cells;
    std::vector<float> columns, rows;
    for (const auto& o : scene->objects()) {
        if (o->isTemplate() || o->isDestroyed() || !o->activeInHierarchy()) continue;
        if (!o->get<PanelDetect>() || o->label() == kCancelAreaLabel) continue;
        const engine::Vec3 p = o->position();
        cells.push_back({o.get(), {p.x, p.y}});
        addDistinct(columns, p.x);
        addDistinct(rows, p.y);
    }
    std::sort(columns.begin(), columns.end());
    std::sort(rows.begin(), rows.end(), std::greater<float>());  // rows counted from the top
    for (const LiveCell& c : cells) {
        planner::PlanCell cell;
        cell.column = rank(columns, c.centre.x);
        cell.row = rank(rows, c.centre.y);
        cell.color = c.object->get<PanelDetect>()->color;
        for (const engine::GameObject* child : c.object->children())
            if (const auto* slot = child->get<CorrectPos>()) {
                cell.group = slot->Group;
                cell.slot = slot->Panel;
            }
        board.cells.push_back(cell);
    }
    board.ballOn.assign(cells.size(), planner::kFree);
    std::vector<const engine::GameObject*> balls;
    for (const auto& o : scene->objects()) {
        if (o->isTemplate() || o->isDestroyed() || !o->activeInHierarchy()) continue;
        const auto* move = o->get<Move>();
        if (!move) continue;
        // A resting ball stands on its cell's centre: its cell is the nearest one.
        const engine::Vec3 p = o->position();
        std::size_t nearest = 0;
        float best = 1e30f;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const float d = std::hypot(cells[i].centre.x - p.x, cells[i].centre.y - p.y);
            if (d < best) best = d, nearest = i;
        }
        if (cells.empty() || board.ballOn[nearest] != planner::kFree) return "{\"error\":\"two balls on one cell\"}";
        board.ballOn[nearest] = static_cast<int>(board.balls.size());
        board.balls.push_back({move->color, move->number});
        balls.push_back(o.get());
    }

    const auto plan = planner::planMoves(board);
    if (!plan) return "{\"error\":\"no plan\"}";
    std::string out = "{\"moves\":[";
    const int height = e.screen().height;
    for (std::size_t m = 0; m < plan->size(); ++m) {
        const planner::PlannedMove& move = (*plan)[m];
        out += m ? ",{" : "{";
        out += "\"ball\":\"" + balls[static_cast<std::size_t>(move.ball)]->name() + "\",\"route\":[";
        for (std::size_t k = 0; k < move.route.size(); ++k) {
            const LiveCell& c = cells[static_cast<std::size_t>(move.route[k])];
            const engine::Vec2 at = main->worldToScreen({c.centre.x, c.centre.y, 0.0f}, e.screen());
            char point[96];
            std::snprintf(point, sizeof point, "%s{\"cell\":\"%s\",\"x\":%.2f,\"y\":%.2f}", k ? "," : "",
                          c.object->name().c_str(), at.x, height - at.y);
            out += point;
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

}  // namespace quartet::web
