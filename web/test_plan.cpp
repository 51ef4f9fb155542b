// The hook's planner: the bot's reading of the live board, the game's
// planner over it, and the moves as routes of points on the canvas, for a
// test to drag.
#include <cstdio>
#include <string>

#include "bot/board_reader.h"
#include "engine/engine.h"
#include "game/move_planner.h"
#include "test_hook.h"

namespace quartet::web {

std::string planFor(engine::Engine& e) {
    const engine::Scene* scene = e.scene();
    const engine::Camera* main = scene ? scene->mainCamera() : nullptr;
    if (!scene || !main) return "{\"error\":\"no scene\"}";
    const auto read = bot::readBoard(*scene);
    if (!read) return "{\"error\":\"no board to read\"}";
    const auto plan = planner::planMoves(read->board);
    if (!plan) return "{\"error\":\"no plan\"}";

    std::string out = "{\"moves\":[";
    const int height = e.screen().height;
    for (std::size_t m = 0; m < plan->size(); ++m) {
        const planner::PlannedMove& move = (*plan)[m];
        out += m ? ",{" : "{";
        out += "\"ball\":\"" + read->balls[static_cast<std::size_t>(move.ball)]->name() + "\",\"route\":[";
        for (std::size_t k = 0; k < move.route.size(); ++k) {
            const engine::GameObject& cell = *read->cells[static_cast<std::size_t>(move.route[k])];
            const engine::Vec2 at = main->worldToScreen(cell.position(), e.screen());
            char point[128];
            std::snprintf(point, sizeof point, "%s{\"cell\":\"%s\",\"x\":%.2f,\"y\":%.2f}", k ? "," : "",
                          cell.name().c_str(), at.x, height - at.y);
            out += point;
        }
        out += "]}";
    }
    out += "]}";
    return out;
}

}  // namespace quartet::web
