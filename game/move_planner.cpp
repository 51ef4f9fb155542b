#include "game/move_planner.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <queue>
#include <string>
#include <unordered_map>

#include "game/game_modes.h"

namespace quartet::planner {
namespace {

// A state of the search: per cell, 0 when free, else the ball's class + 1.
// Balls of one class are interchangeable for the rule (one colour, or one
// number), which keeps the states few.
using State = std::string;

// Classes are colours (0..4) or Math numbers (up to 25).
constexpr int kMaxClasses = 64;

std::vector<std::vector<int>> neighboursOf(const Board& board) {
    std::vector<std::vector<int>> out(board.cells.size());
    for (std::size_t a = 0; a < board.cells.size(); ++a)
        for (std::size_t b = 0; b < board.cells.size(); ++b) {
            const PlanCell &p = board.cells[a], &q = board.cells[b];
            if (std::abs(p.column - q.column) + std::abs(p.row - q.row) == 1) out[a].push_back(static_cast<int>(b));
        }
    return out;
}

}  // namespace

int classOf(GameType mode, const PlanBall& ball) { return ballClass(modeOf(mode), {ball.color, ball.number}); }

// The classes the group cells must hold for the board to be solved, one
// list per way of meeting the rule (several only where a mode lets each
// group take any class the balls have four of). -1 marks a parking cell.
std::vector<std::vector<int>> goalsOf(const Board& board) {
    std::vector<int> groups;
    for (const PlanCell& cell : board.cells)
        if (cell.group >= 0 && std::find(groups.begin(), groups.end(), cell.group) == groups.end())
            groups.push_back(cell.group);
    std::map<int, int> supply;
    for (const PlanBall& ball : board.balls) ++supply[classOf(board.mode, ball)];

    auto fitsSupply = [&](const std::vector<int>& need) {
        std::map<int, int> wanted;
        for (int c : need)
            if (c >= 0) ++wanted[c];
        for (const auto& [c, n] : wanted)
            if (supply[c] < n) return false;
        return true;
    };

    std::vector<std::vector<int>> goals;
    const GameMode& mode = modeOf(board.mode);
    std::vector<int> fixed(board.cells.size(), -1);
    bool anyOne = false;
    for (std::size_t i = 0; i < board.cells.size(); ++i) {
        const PlanCell& cell = board.cells[i];
        if (cell.group < 0) continue;
        fixed[i] = mode.goalClass(cell.group, cell.slot, cell.color);
        anyOne = anyOne || fixed[i] == kAnyOneClass;
    }
    if (!anyOne) {
        if (fitsSupply(fixed)) goals.push_back(fixed);
        return goals;
    }
    // Every choice of a class per group that the balls can fill.
    std::vector<int> colours;
    for (const auto& [c, n] : supply) colours.push_back(c);
    std::vector<std::size_t> pick(groups.size(), 0);
    while (!colours.empty()) {
        std::vector<int> need(board.cells.size(), -1);
        for (std::size_t i = 0; i < board.cells.size(); ++i) {
            const int g = board.cells[i].group;
            if (g < 0) continue;
            const auto at = std::find(groups.begin(), groups.end(), g) - groups.begin();
            need[i] = fixed[i] == kAnyOneClass ? colours[pick[at]] : fixed[i];
        }
        if (fitsSupply(need)) goals.push_back(need);
        std::size_t k = 0;
        while (k < pick.size() && ++pick[k] == colours.size()) pick[k++] = 0;
        if (k == pick.size()) break;
    }
    return goals;
}

namespace {

struct Search {
    const Board& board;
    std::vector<std::vector<int>> neighbours;
    std::vector<std::vector<int>> goals;
    std::vector<int> classes;  // every class a ball or a goal has

    // Fewest moves still needed, never overestimated. Each wrongly filled
    // group cell needs a ball brought in. Beyond that, follow who is in whose
    // way: a misplaced ball of class a on a cell that wants class b links a
    // and b. A linked set of classes with no free cell wanting one of them and
    // no spare ball of one of them (on a parking cell) is closed: its first
    // move can only make room, which costs a move of its own.
    int estimate(const State& s) const {
        int best = 1 << 20;
        for (const auto& need : goals) {
            best = std::min(best, estimateFor(s, need));
            if (best == 0) break;
        }
        return best;
    }

    int estimateFor(const State& s, const std::vector<int>& need) const {
        int parent[kMaxClasses];
        bool open[kMaxClasses];
        bool linked[kMaxClasses];
        for (int c : classes) {
            parent[c] = c;
            open[c] = linked[c] = false;
        }
        auto root = [&](int c) {
            while (parent[c] != c) c = parent[c] = parent[parent[c]];
            return c;
        };
        int wrong = 0;
        for (std::size_t i = 0; i < need.size(); ++i) {
            const int have = static_cast<unsigned char>(s[i]) - 1;  // -1: free
            if (need[i] < 0) {
                if (have >= 0) open[have] = true;  // a spare ball waiting on a parking cell
                continue;
            }
            if (have == need[i]) continue;
            ++wrong;
            linked[need[i]] = true;
            if (have < 0) {
                open[need[i]] = true;
                continue;
            }
            linked[have] = true;
            const int a = root(have), b = root(need[i]);
            if (a != b) {
                parent[a] = b;
                open[b] = open[b] || open[a];
            }
        }
        if (wrong == 0) return 0;
        for (int c : classes)
            if (open[c]) open[root(c)] = true;
        bool counted[kMaxClasses];
        for (int c : classes) counted[c] = false;
        int closed = 0;
        for (int c : classes) {
            if (!linked[c]) continue;
            const int r = root(c);
            if (!open[r] && !counted[r]) {
                counted[r] = true;
                ++closed;
            }
        }
        return wrong + closed;
    }

    // Free cells split into connected stretches; a ball can reach every cell
    // of a stretch beside it.
    std::vector<int> freeStretches(const State& s, int& count) const {
        std::vector<int> stretch(s.size(), -1);
        count = 0;
        std::vector<int> stack;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] != 0 || stretch[i] >= 0) continue;
            stack.assign(1, static_cast<int>(i));
            stretch[i] = count;
            while (!stack.empty()) {
                const int c = stack.back();
                stack.pop_back();
                for (int n : neighbours[c])
                    if (s[n] == 0 && stretch[n] < 0) {
                        stretch[n] = count;
                        stack.push_back(n);
                    }
            }
            ++count;
        }
        return stretch;
    }

    struct Node {
        State state;
        int moves = 0;
        int parent = -1;
        int from = -1, to = -1;
    };

    // Weighted best-first search (A* when weight is 1). Fills `path` with the
    // (from, to) cells of each move and returns true when it reaches a goal.
    bool run(const State& start, double weight, int budget, std::vector<std::pair<int, int>>& path) const {
        std::vector<Node> nodes;
        std::unordered_map<State, int> fewest;
        using Entry = std::tuple<double, int, int>;  // priority, -moves (deeper first), node
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        nodes.push_back({start, 0, -1, -1, -1});
        fewest[start] = 0;
        open.emplace(weight * estimate(start), 0, 0);
        int expanded = 0;
        while (!open.empty() && expanded < budget) {
            const int index = std::get<2>(open.top());
            open.pop();
            const Node node = nodes[index];
            if (fewest[node.state] < node.moves) continue;  // reached more cheaply since
            if (estimate(node.state) == 0) {
                path.clear();
                for (int i = index; nodes[i].parent >= 0; i = nodes[i].parent) path.emplace_back(nodes[i].from, nodes[i].to);
                std::reverse(path.begin(), path.end());
                return true;
            }
            ++expanded;
            int stretches = 0;
            const std::vector<int> stretch = freeStretches(node.state, stretches);
            std::vector<std::vector<int>> cellsOf(stretches);
            for (std::size_t i = 0; i < stretch.size(); ++i)
                if (stretch[i] >= 0) cellsOf[stretch[i]].push_back(static_cast<int>(i));
            for (std::size_t from = 0; from < node.state.size(); ++from) {
                if (node.state[from] == 0) continue;
                int seen[4] = {-1, -1, -1, -1};
                int seenCount = 0;
                for (int n : neighbours[from]) {
                    const int id = stretch[n];
                    if (id < 0 || std::find(seen, seen + seenCount, id) != seen + seenCount) continue;
                    seen[seenCount++] = id;
                    for (int to : cellsOf[id]) {
                        State next = node.state;
                        next[to] = next[from];
                        next[from] = 0;
                        const int moves = node.moves + 1;
                        const auto known = fewest.find(next);
                        if (known != fewest.end() && known->second <= moves) continue;
                        fewest[next] = moves;
                        nodes.push_back({next, moves, index, static_cast<int>(from), to});
                        open.emplace(moves + weight * estimate(next), -moves, static_cast<int>(nodes.size()) - 1);
                    }
                }
            }
        }
        return false;
    }
};

}  // namespace

bool isSolved(const Board& board) {
    bool anyGroup = false;
    for (int g = 0; g < 4; ++g) {
        int slotBall[4] = {kFree, kFree, kFree, kFree};
        const PlanCell* slotCell[4] = {nullptr, nullptr, nullptr, nullptr};
        int cellsInGroup = 0;
        for (std::size_t i = 0; i < board.cells.size(); ++i) {
            const PlanCell& cell = board.cells[i];
            if (cell.group != g || cell.slot < 0 || cell.slot > 3) continue;
            ++cellsInGroup;
            slotBall[cell.slot] = board.ballOn[i];
            slotCell[cell.slot] = &cell;
        }
        if (cellsInGroup == 0) continue;
        anyGroup = true;
        for (int p = 0; p < 4; ++p)
            if (slotBall[p] == kFree) return false;
        GroupView view;
        for (int p = 0; p < 4; ++p) {
            const PlanBall& ball = board.balls[slotBall[p]];
            view.slots[p] = {ball.color, ball.number};
            view.cells[p] = {slotCell[p]->color, p};
        }
        if (!modeOf(board.mode).meetsRule(g, view)) return false;
    }
    return anyGroup;
}

Board afterMove(const Board& board, const PlannedMove& move) {
    Board next = board;
    next.ballOn[move.route.back()] = move.ball;
    next.ballOn[move.route.front()] = kFree;
    return next;
}

std::vector<int> routeBetween(const Board& board, int from, int to) {
    const auto neighbours = neighboursOf(board);
    std::vector<int> cameFrom(board.cells.size(), -2);
    std::deque<int> queue{from};
    cameFrom[from] = -1;
    while (!queue.empty()) {
        const int c = queue.front();
        queue.pop_front();
        if (c == to) break;
        for (int n : neighbours[c])
            if (cameFrom[n] == -2 && board.ballOn[n] == kFree) {
                cameFrom[n] = c;
                queue.push_back(n);
            }
    }
    if (cameFrom[to] == -2) return {};
    std::vector<int> route;
    for (int c = to; c != -1; c = cameFrom[c]) route.push_back(c);
    std::reverse(route.begin(), route.end());
    return route;
}

std::optional<std::vector<PlannedMove>> planMoves(const Board& board, PlanLimits limits) {
    if (isSolved(board)) return std::vector<PlannedMove>{};
    Search search{board, neighboursOf(board), goalsOf(board), {}};
    if (search.goals.empty()) return std::nullopt;
    for (const PlanBall& ball : board.balls) {
        const int c = classOf(board.mode, ball);
        if (c < 0 || c >= kMaxClasses - 1) return std::nullopt;  // no such colour or number in the game
    }
    if (board.ballOn.size() != board.cells.size()) return std::nullopt;
    for (const PlanBall& ball : board.balls) search.classes.push_back(classOf(board.mode, ball));
    for (const auto& need : search.goals)
        for (int c : need)
            if (c >= 0) search.classes.push_back(c);
    std::sort(search.classes.begin(), search.classes.end());
    search.classes.erase(std::unique(search.classes.begin(), search.classes.end()), search.classes.end());
    State start(board.cells.size(), 0);
    for (std::size_t i = 0; i < board.cells.size(); ++i)
        if (board.ballOn[i] != kFree) start[i] = static_cast<char>(classOf(board.mode, board.balls[board.ballOn[i]]) + 1);

    // First the shortest plan; if that search grows too large, searches that
    // lean ever more on the estimate, finding plans that may be a few moves
    // longer in a small fraction of the states.
    std::vector<std::pair<int, int>> path;
    const int rest = std::max(0, limits.totalBudget - limits.optimalBudget);
    const int leanBudget = std::min(rest, limits.optimalBudget);
    bool found = search.run(start, 1.0, limits.optimalBudget, path);
    if (!found) {
        // The leaner searches aim only at the goals that look nearest from
        // the start (in Normal, the few best choices of colour per group).
        Search lean = search;
        const int nearest = search.estimate(start);
        constexpr int kSlack = 1;
        lean.goals.clear();
        for (const auto& need : search.goals)
            if (search.estimateFor(start, need) <= nearest + kSlack) lean.goals.push_back(need);
        found = lean.run(start, 2.0, leanBudget, path) || lean.run(start, 8.0, rest - leanBudget, path);
    }
    if (!found) return std::nullopt;

    return planAlong(board, path);
}

std::vector<PlannedMove> planAlong(const Board& board, const std::vector<std::pair<int, int>>& path) {
    std::vector<PlannedMove> plan;
    Board now = board;
    for (const auto& [from, to] : path) {
        PlannedMove move{now.ballOn[from], routeBetween(now, from, to)};
        now = afterMove(now, move);
        plan.push_back(std::move(move));
    }
    return plan;
}

}  // namespace quartet::planner
