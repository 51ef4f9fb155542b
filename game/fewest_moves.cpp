#include "game/fewest_moves.h"

#include "game/fewest_moves_group_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace quartet::planner {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxCells = 32;
constexpr int kNone = 255;
constexpr int kMaxCodes = 32;

// A board packed into 128 bits: a small class code per cell, 0 when free.
struct Key {
    std::uint64_t lo = 0, hi = 0;
    bool operator==(const Key&) const = default;
};

std::uint64_t hashOf(const Key& k) {
    std::uint64_t x = k.lo * 0x9E3779B97F4A7C15ull ^ (k.hi + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    x ^= x >> 31;
    x *= 0xD6E8FEB86659FD93ull;
    return x ^ (x >> 32);
}

using Codes = std::array<std::uint8_t, kMaxCells>;

// The board's shape and its goal, fixed for a search.
struct Model {
    bool usable = false;
    int cells = 0;
    int bits = 0;
    std::array<std::uint32_t, kMaxCells> neighbours{};
    std::array<int, kMaxCells> groupOf{};  // dense group index, or -1 for a parking cell
    int groups = 0;
    std::vector<std::vector<int>> groupCells;
    // A cell of a group that only its own group's cells touch: it can be
    // reached only through them. Chosen so no two share a neighbour.
    struct Corner {
        int cell = 0;
        int group = 0;
        std::uint32_t around = 0;
    };
    std::vector<Corner> corners;
    std::uint32_t fewGroupNeighbours = 0;  // cells with at most two group cells beside them
    // Every group takes one class of its own choosing (Normal): the
    // assignments, one class code per group. Otherwise each group cell has
    // its one class in `need`.
    bool choosesClasses = false;
    std::vector<std::vector<std::uint8_t>> assignments;
    std::array<std::uint8_t, kMaxCells> need{};  // 0 for a parking cell
    int codes = 0;  // class codes run 1..codes
    std::map<int, int> codeOf;  // a ball's class to its code
    // Math: every class is one ball with one group cell of its own.
    bool ownCells = false;
    bool readsParking = false;  // the estimate reads which parking cell holds which ball
    std::array<std::uint8_t, kMaxCodes> homeOf{};  // a class's cell
    std::array<std::uint8_t, kMaxCells> placeInGroup{};  // a group cell's index in groupCells
    std::vector<std::shared_ptr<const GroupMoveTable>> groupTables;  // none for a group too big for one

    std::uint8_t get(const Key& k, int cell) const {
        const int bit = cell * bits;
        const int off = bit & 63;
        std::uint64_t v = (bit < 64 ? k.lo : k.hi) >> off;
        if (bit < 64 && off + bits > 64) v |= k.hi << (64 - off);
        return static_cast<std::uint8_t>(v & ((1u << bits) - 1));
    }
    void set(Key& k, int cell, std::uint8_t code) const {
        const int bit = cell * bits;
        const int off = bit & 63;
        const std::uint64_t mask = (1ull << bits) - 1;
        if (bit >= 64) {
            k.hi = (k.hi & ~(mask << off)) | (std::uint64_t{code} << off);
            return;
        }
        k.lo = (k.lo & ~(mask << off)) | (std::uint64_t{code} << off);
        if (off + bits > 64) {
            const int spill = off + bits - 64;
            const std::uint64_t himask = (1ull << spill) - 1;
            k.hi = (k.hi & ~himask) | (std::uint64_t{code} >> (64 - off));
        }
    }
    Codes unpack(const Key& k) const {
        Codes c{};
        for (int i = 0; i < cells; ++i) c[i] = get(k, i);
        return c;
    }

    // Fewest moves still needed, never overestimated:
    //  - each group cell that lacks its class needs a move that ends on it;
    //  - when every group cell is full, the first move can only go to a
    //    parking cell;
    //  - a corner that lacks its class while the cells around it hold
    //    theirs can only be reached by moving one of those away, and that
    //    one must come back.
    // Every part counts moves ending on different cells, so they add up.
    //  - a ball on a wrong cell must leave it, and the first to leave a set
    //    of full wrong cells that is closed (every wrong cell wanting the
    //    class of one of their balls is in the set) has nowhere to go that
    //    would be its last stop: that move is one more. Sets closed in this
    //    sense are the sink strongly connected parts of the graph "class a
    //    wants the class of the ball on a cell wanting a".
    // A corner and a closed set may name the same move only when the
    // corner's cells want a class of that set; such corners are not added.
    int estimateFixed(const Codes& c, bool full) const {
        int wrong = 0;
        std::uint32_t edges[kMaxCodes] = {};
        std::uint32_t wanted = 0, hasFree = 0;
        for (int g = 0; g < groups; ++g)
            for (int i : groupCells[g]) {
                if (c[i] == need[i]) continue;
                ++wrong;
                wanted |= 1u << need[i];
                if (c[i] == 0) hasFree |= 1u << need[i];
                else edges[need[i]] |= 1u << c[i];
            }
        if (wrong == 0) return 0;
        // Classes reachable from each wanted class (itself included).
        std::uint32_t reach[kMaxCodes] = {};
        for (std::uint32_t w = wanted; w; w &= w - 1) {
            const int v = std::countr_zero(w);
            std::uint32_t r = 1u << v, frontier = r;
            while (frontier) {
                std::uint32_t next = 0;
                for (std::uint32_t f = frontier; f; f &= f - 1) next |= edges[std::countr_zero(f)];
                frontier = next & ~r;
                r |= next;
            }
            reach[v] = r;
        }
        int closed = 0;
        std::uint32_t closedClasses = 0, counted = 0;
        for (std::uint32_t w = wanted; w; w &= w - 1) {
            const int v = std::countr_zero(w);
            if (counted >> v & 1u) continue;
            bool sink = true;
            for (std::uint32_t r = reach[v]; r; r &= r - 1)
                if (!(reach[std::countr_zero(r)] >> v & 1u)) sink = false;
            counted |= 1u << v;
            if (!sink) continue;
            counted |= reach[v];
            if (reach[v] & hasFree) continue;
            ++closed;
            closedClasses |= reach[v];
        }
        int corners = 0, freeCorners = 0;
        for (const Corner& k : this->corners) {
            if (c[k.cell] == need[k.cell]) continue;
            bool blocked = true;
            std::uint32_t classesAround = 0;
            for (std::uint32_t m = k.around; m; m &= m - 1) {
                const int n = std::countr_zero(m);
                if (c[n] != need[n]) blocked = false;
                classesAround |= 1u << need[n];
            }
            corners += blocked;
            freeCorners += blocked && !(classesAround & closedClasses);
        }
        return wrong + std::max(closed + freeCorners, corners + (full ? 1 : 0));
    }

    // Where every ball has a cell of its own, finer bounds hold:
    //  - per group, the fewest moves of its own balls with every other ball
    //    free to go and everything outside open (the group's table); only
    //    a group's own balls count, so the groups add up;
    //  - a closed cycle of full wrong cells (each wanting the ball of the
    //    next) costs its first mover a move that is not its last. That
    //    move may be one a group's table counts already beyond one move per
    //    ball, so a cycle is added only where the groups of its balls have
    //    no such moves left to stand for it.
    // Nothing (-1) when a group's table knows no way at all.
    int estimateOwnCells(const Codes& c, bool full, int enough, bool blind) const {
        int wrong = 0, moves = 0;
        int spare[8] = {};
        for (int g = 0; g < groups; ++g) {
            std::array<std::uint8_t, GroupMoveTable::kMaxCells> held{};
            int notHome = 0;
            const auto& cellsOfGroup = groupCells[g];
            for (std::size_t k = 0; k < cellsOfGroup.size(); ++k) {
                const int i = cellsOfGroup[k];
                if (c[i] != need[i]) ++notHome;
                if (!groupTables[g]) continue;
                if (c[i] == 0) held[k] = GroupMoveTable::kEmpty;
                else if (groupOf[homeOf[c[i]]] != g) held[k] = GroupMoveTable::kForeign;
                else held[k] = static_cast<std::uint8_t>(GroupMoveTable::kOwn + placeInGroup[homeOf[c[i]]]);
            }
            int own = notHome;
            if (groupTables[g]) {
                const int table = groupTables[g]->movesFrom(held);
                if (table == GroupMoveTable::kUnsolvable) return -1;
                own = std::max(own, table);
            }
            wrong += notHome;
            spare[g] = own - notHome;
            moves += own;
        }
        if (wrong == 0) return 0;
        if (moves > enough) return moves;
        // The wrong cells fall apart into chains and cycles: from a cell to
        // the home of the ball on it. A chain starts at a cell whose ball is
        // off the groups and ends at an empty cell; a cycle closes.
        std::array<std::uint8_t, kMaxCodes> at{};  // the cell of each ball
        for (int i = 0; i < cells; ++i)
            if (c[i] != 0) at[c[i]] = static_cast<std::uint8_t>(i);
        std::array<std::uint8_t, kMaxCells> partOf;
        partOf.fill(kNone);
        struct Part {
            std::uint32_t cells;
            std::uint8_t groups;
            bool closed;
        };
        Part parts[kMaxCells];  // filled as traced: most estimates have few parts
        int partCount = 0;
        auto trace = [&](int from, bool closed) {
            Part& part = parts[partCount];
            part = {0, 0, closed};
            for (int j = from;;) {
                partOf[j] = static_cast<std::uint8_t>(partCount);
                part.cells |= 1u << j;
                part.groups |= static_cast<std::uint8_t>(1u << groupOf[j]);
                if (c[j] == 0) break;
                j = homeOf[c[j]];
                if (partOf[j] != kNone) break;
            }
            ++partCount;
        };
        for (int pass = 0; pass < 2; ++pass)
            for (int g = 0; g < groups; ++g)
                for (int i : groupCells[g]) {
                    if (c[i] == need[i] || partOf[i] != kNone) continue;
                    // First pass: chains, from the cells whose ball is on a
                    // parking cell; what is left is cycles.
                    if (pass == 0 && groupOf[at[need[i]]] >= 0) continue;
                    trace(i, pass == 1);
                }
        // A shut cell: every cell beside it full, of its own part, in place,
        // or holding the part's own parked ball. A part resolved with the
        // fewest moves (a cycle: one ball parked, the rest each straight
        // home; a chain: each straight home, its parked ball last) has one
        // empty cell of its own at a time, the one the next ball goes to, so
        // a ball can go into or out of a shut cell only from or to a cell
        // beside it. Where that does not hold, the part needs one move more,
        // by its balls or a ball in place beside the cell. That ball's steps
        // out and back are two moves of its group, so it may stand for the
        // parts of no more than two shut cells: a ball in place with more
        // group cells beside it does not shut one.
        // A cycle's parked ball leaves its cell first and comes back into
        // the cell of the ball it waits for last: neither may be shut.
        std::uint8_t need2[kMaxCells];
        std::uint32_t notFirst[kMaxCells];
        std::uint32_t placedBeside[kMaxCells];  // per part, the balls in place beside its shut cells
        for (int z = 0; z < partCount; ++z) {
            need2[z] = 0;
            notFirst[z] = 0;
            placedBeside[z] = 0;
        }
        for (int g = 0; g < groups; ++g)
            for (int K : groupCells[g]) {
                const int part = partOf[K];
                if (part == kNone) continue;
                bool shut = true;
                for (std::uint32_t m = neighbours[K]; m && shut; m &= m - 1) {
                    const int n = std::countr_zero(m);
                    if (c[n] == 0) shut = false;
                    else if (c[n] == need[n])
                        shut = (parts[part].groups >> groupOf[n] & 1u) && (fewGroupNeighbours >> n & 1u);
                    else if (groupOf[n] >= 0) shut = partOf[n] == part;
                    else shut = !blind && partOf[homeOf[c[n]]] == part;
                }
                if (!shut) continue;
                for (std::uint32_t m = neighbours[K]; m; m &= m - 1)
                    if (const int n = std::countr_zero(m); c[n] == need[n]) placedBeside[part] |= 1u << n;
                const int from = at[need[K]];  // where the ball for this cell is
                bool fine = neighbours[K] >> from & 1u;
                if (c[K] != 0 && !(neighbours[K] >> homeOf[c[K]] & 1u)) fine = false;
                if (parts[part].closed) notFirst[part] |= (1u << K) | (1u << from);
                if (!fine) need2[part] = 1;
            }
        // Demands: one move per cycle, and one more for a part that needs it.
        std::uint8_t cycleGroups[2 * kMaxCells];
        int cycles = 0;
        for (int z = 0; z < partCount; ++z) {
            const Part& part = parts[z];
            if (part.closed && (notFirst[z] & part.cells) == part.cells) need2[z] = 1;
            const int demand = (part.closed ? 1 : 0) + need2[z];
            for (int d = 0; d < demand; ++d) cycleGroups[cycles++] = part.groups;
        }
        // Each cycle stands on a spare move of one of its groups where it
        // can (a matching, grown one augmenting path at a time).
        int used[8] = {};
        std::uint8_t holders[8][kMaxCells];  // per group, the cycles on its spare moves
        int unmatched = 0;
        for (int z = 0; z < cycles; ++z) {
            bool visited[8] = {};
            auto place = [&](auto&& self, int cycle) -> bool {
                for (std::uint8_t m = cycleGroups[cycle]; m; m &= m - 1) {
                    const int g = std::countr_zero(m);
                    if (visited[g]) continue;
                    visited[g] = true;
                    if (used[g] < spare[g]) {
                        holders[g][used[g]++] = static_cast<std::uint8_t>(cycle);
                        return true;
                    }
                    for (int h = 0; h < used[g]; ++h)
                        if (self(self, holders[g][h])) {
                            // The cycle that stood here moved on: this one takes its place.
                            holders[g][h] = static_cast<std::uint8_t>(cycle);
                                return true;
                        }
                }
                return false;
            };
            if (!place(place, z)) ++unmatched;
        }
        if (moves + unmatched > enough) return moves + unmatched;
        // The bounds every mode has, in this shape: a cycle's first mover
        // and a corner shut in by balls in place (one of which steps out and
        // back) are moves of different balls.
        int cornersShutByPlacedBalls = 0;
        for (const Corner& k : corners) {
            if (c[k.cell] == need[k.cell]) continue;
            bool placed = true;
            for (std::uint32_t m = k.around; m; m &= m - 1) {
                const int n = std::countr_zero(m);
                if (c[n] != need[n]) placed = false;
            }
            cornersShutByPlacedBalls += placed;
        }
        int closedCount = 0;
        for (int z = 0; z < partCount; ++z) closedCount += parts[z].closed;
        const int shared = wrong + std::max(closedCount + cornersShutByPlacedBalls, cornersShutByPlacedBalls + (full ? 1 : 0));
        if (blind || std::max(moves + unmatched, shared) > enough || moves + unmatched + 1 <= shared)
            return std::max(moves + unmatched, shared);
        // One more where the parts cannot all be resolved in their fewest
        // moves with every ball in place staying put. That move may be any
        // ball's, so it is added only when no group has a spare move left.
        // The parts that already need one more are left out of the test (as
        // if their balls, parked ones too, were gone), so that move is
        // another one; and a ball in place may step out and back for two
        // parts, or for one part and this, not for all three.
        int spareMoves = 0;
        for (int g = 0; g < groups; ++g) spareMoves += spare[g];
        if (spareMoves <= cycles - unmatched) {
            std::uint32_t relieving = 0;
            bool sharedRelief = false;
            std::uint32_t gone = 0;
            for (int z = 0; z < partCount; ++z)
                if (need2[z]) {
                    sharedRelief |= (relieving & placedBeside[z]) != 0;
                    relieving |= placedBeside[z];
                    // Its cells, and the cell of a chain's parked ball.
                    for (std::uint32_t m = parts[z].cells; m; m &= m - 1)
                        gone |= (1u << std::countr_zero(m)) | (1u << at[need[std::countr_zero(m)]]);
                }
            if (!sharedRelief && (stuck(c, at, partOf, parts, need2, gone) ||
                                  chainsCannotFinish(c, at, parts, partCount, need2, gone)))
                return moves + unmatched + 1;
        }
        return std::max(moves + unmatched, shared);
    }

    // True when the parts not `gone` cannot all finish in their fewest
    // moves (each ball straight home, a cycle's one ball parked first)
    // while every ball in place stays. In such a finish a part has at most
    // one empty cell of its own at a time, the one its next ball goes to;
    // a cell of another part once left counts as empty from then on, which
    // is looser than the truth, so the test never says so of boards where
    // they can finish. A chain's ball goes home once its home has been left
    // and a way there runs over such cells. A cycle's ball may go once a
    // cell beside it is such a cell or its home (it may be the one to park).
    template <class Parts>
    bool stuck(const Codes& c, const std::array<std::uint8_t, kMaxCodes>& at,
               const std::array<std::uint8_t, kMaxCells>& partOf, const Parts& parts, const std::uint8_t* need2,
               std::uint32_t gone) const {
        std::uint32_t open = gone;
        for (int i = 0; i < cells; ++i)
            if (c[i] == 0) open |= 1u << i;
        // The balls still to move: where each is, its home, and its part.
        std::uint8_t from[kMaxCells], to[kMaxCells], partOfBall[kMaxCells];
        int left = 0;
        for (int g = 0; g < groups; ++g)
            for (int i : groupCells[g]) {
                if (c[i] == need[i] || (gone >> i & 1u)) continue;
                const int z = partOf[i];
                if (need2[z]) continue;
                from[left] = at[need[i]];
                to[left] = static_cast<std::uint8_t>(i);
                partOfBall[left] = static_cast<std::uint8_t>(z);
                ++left;
            }
        for (bool moved = true; moved && left > 0;) {
            moved = false;
            for (int b = 0; b < left;) {
                const int s = from[b], t = to[b];
                const auto& part = parts[partOfBall[b]];
                const std::uint32_t way = (open & ~part.cells) | ((open >> t & 1u) << t);
                bool goes = false;
                if (part.closed) goes = (neighbours[s] & way) != 0;
                else if (open >> t & 1u) {
                    std::uint32_t reach = neighbours[s] & way, seen = 0;
                    while (reach != seen && !(reach >> t & 1u)) {
                        const std::uint32_t fresh = reach & ~seen;
                        seen = reach;
                        for (std::uint32_t f = fresh; f; f &= f - 1) reach |= neighbours[std::countr_zero(f)] & way;
                    }
                    goes = reach >> t & 1u;
                }
                if (!goes) {
                    ++b;
                    continue;
                }
                open |= 1u << s;
                moved = true;
                --left;
                from[b] = from[left];
                to[b] = to[left];
                partOfBall[b] = partOfBall[left];
            }
        }
        return left > 0;
    }

    // The same question for the chains alone, asked exactly: every order
    // in which their balls may go straight home, one chain's next ball at
    // a time, with the cycles' and `gone` parts' balls taken away (which
    // only makes room). A chain has at any time one empty cell of its own:
    // its end, then each cell its next ball leaves, at last its parked
    // ball's cell. The orders are tried depth first up to a budget; past it
    // the answer is no, which never overestimates.
    template <class Parts>
    bool chainsCannotFinish(const Codes& c, const std::array<std::uint8_t, kMaxCodes>& at, const Parts& parts,
                            int partCount, const std::uint8_t* need2, std::uint32_t gone) const {
        constexpr int kMaxStates = 4096;
        constexpr int kBudget = 256;
        std::uint32_t base = gone;
        for (int i = 0; i < cells; ++i)
            if (c[i] == 0) base |= 1u << i;
        // Per chain, its cells in the order they empty, its parked ball's cell last.
        std::uint8_t order[kMaxCells][kMaxCells + 1];
        int steps[kMaxCells], stride[kMaxCells];
        int chains = 0, states = 1;
        for (int z = 0; z < partCount; ++z) {
            if (need2[z]) continue;
            if (parts[z].closed) {
                base |= parts[z].cells;
                continue;
            }
            int first = -1;
            for (std::uint32_t m = parts[z].cells; m; m &= m - 1)
                if (const int i = std::countr_zero(m); groupOf[at[need[i]]] < 0) first = i;
            if (first < 0) return false;  // cannot happen: every chain starts at a parked ball's home
            std::uint8_t line[kMaxCells + 1];
            int length = 0;
            for (int j = first;; j = homeOf[c[j]]) {
                line[length++] = static_cast<std::uint8_t>(j);
                if (c[j] == 0) break;
            }
            for (int k = 0; k < length; ++k) order[chains][k] = line[length - 1 - k];
            order[chains][length] = at[need[first]];
            base &= ~(1u << line[length - 1]);
            steps[chains] = length;
            stride[chains] = states;
            states *= length + 1;
            if (states > kMaxStates) return false;
            ++chains;
        }
        if (chains == 0) return false;
        std::uint64_t seen[kMaxStates / 64];
        std::fill(seen, seen + (states + 63) / 64, 0);
        int progress[kMaxCells] = {};
        int budget = kBudget;
        bool unsure = false;
        auto finishes = [&](auto&& self, int state, int done) -> bool {
            if (done == chains) return true;
            if (--budget < 0) {
                unsure = true;
                return true;
            }
            std::uint32_t empty = base;
            for (int k = 0; k < chains; ++k) empty |= 1u << order[k][progress[k]];
            for (int k = 0; k < chains; ++k) {
                if (progress[k] == steps[k]) continue;
                const int t = order[k][progress[k]], from = order[k][progress[k] + 1];
                std::uint32_t reach = neighbours[from] & empty, grown = 0;
                while (reach != grown && !(reach >> t & 1u)) {
                    const std::uint32_t fresh = reach & ~grown;
                    grown = reach;
                    for (std::uint32_t f = fresh; f; f &= f - 1) reach |= neighbours[std::countr_zero(f)] & empty;
                }
                if (!(reach >> t & 1u)) continue;
                const int next = state + stride[k];
                if (seen[next / 64] >> (next % 64) & 1u) continue;
                seen[next / 64] |= std::uint64_t{1} << (next % 64);
                ++progress[k];
                const bool ends = self(self, next, done + (progress[k] == steps[k]));
                --progress[k];
                if (ends) return true;
            }
            return false;
        };
        return !finishes(finishes, 0, 0) && !unsure;
    }

    // Reads only what the group cells hold, never which parking cell holds
    // which ball, unless `readsParking` (Math: which cells beside a part are
    // free, and whether the parts' balls can all get home, depend on it);
    // else the search gives boards that differ only there one value.
    // Past `enough` the estimate may stop short of its last, costliest test:
    // what it then gives is still past `enough`, and still never more than
    // the full estimate. `blind`: only what reads nothing but the group
    // cells (never more than the full estimate either), for the search to
    // share between boards that differ only in their parking cells.
    int estimate(const Codes& c, int enough = 1 << 20, bool blind = false) const {
        bool full = true;
        for (const auto& cellsOfGroup : groupCells)
            for (int i : cellsOfGroup)
                if (c[i] == 0) full = false;
        if (!choosesClasses) {
            if (ownCells)
                if (const int own = estimateOwnCells(c, full, enough, blind); own >= 0) return own;
            return estimateFixed(c, full);
        }
        // Per group and class: the cells without that class, plus one when
        // the group's corner is shut in by cells of that class.
        int cost[8][8];
        for (int g = 0; g < groups; ++g) {
            const int size = static_cast<int>(groupCells[g].size());
            for (int k = 0; k <= codes; ++k) cost[g][k] = size;
            for (int i : groupCells[g]) --cost[g][c[i]];
        }
        for (const Corner& k : corners) {
            std::uint8_t shutBy = 0;
            bool same = true;
            // A free cell around the corner is a way in: not shut.
            for (std::uint32_t m = k.around; m; m &= m - 1) {
                const std::uint8_t n = c[std::countr_zero(m)];
                if (n == 0) same = false;
                if (shutBy == 0) shutBy = n;
                if (n != shutBy) same = false;
            }
            if (same && shutBy != 0 && c[k.cell] != shutBy) ++cost[k.group][shutBy];
        }
        int best = 1 << 20;
        for (const auto& a : assignments) {
            int sum = 0;
            for (int g = 0; g < groups; ++g) sum += cost[g][a[g]];
            best = std::min(best, sum);
        }
        if (best == 0) return 0;
        return best + (full ? 1 : 0);
    }
};

// Marks a model whose balls and group cells pair off one to one, class by
// class, and gives its groups their tables.
void addOwnCells(Model& m, const Board& board) {
    std::array<int, kMaxCodes> wanted{}, balls{};
    for (int i = 0; i < m.cells; ++i)
        if (m.groupOf[i] >= 0) {
            ++wanted[m.need[i]];
            m.homeOf[m.need[i]] = static_cast<std::uint8_t>(i);
        }
    for (const PlanBall& ball : board.balls) ++balls[m.codeOf.at(classOf(board.mode, ball))];
    for (int code = 1; code <= m.codes; ++code)
        if (wanted[code] != 1 || balls[code] != 1) return;
    m.ownCells = true;
    m.readsParking = true;
    for (int g = 0; g < m.groups; ++g) {
        const auto& cellsOfGroup = m.groupCells[g];
        for (std::size_t k = 0; k < cellsOfGroup.size(); ++k) m.placeInGroup[cellsOfGroup[k]] = static_cast<std::uint8_t>(k);
        if (cellsOfGroup.size() > static_cast<std::size_t>(GroupMoveTable::kMaxCells)) {
            m.groupTables.push_back(nullptr);
            continue;
        }
        std::array<std::uint8_t, GroupMoveTable::kMaxCells> inside{};
        std::uint8_t doors = 0;
        for (std::size_t k = 0; k < cellsOfGroup.size(); ++k)
            for (std::uint32_t nb = m.neighbours[cellsOfGroup[k]]; nb; nb &= nb - 1) {
                const int j = std::countr_zero(nb);
                if (m.groupOf[j] == g) inside[k] |= static_cast<std::uint8_t>(1u << m.placeInGroup[j]);
                else doors |= static_cast<std::uint8_t>(1u << k);
            }
        m.groupTables.push_back(GroupMoveTable::of(static_cast<int>(cellsOfGroup.size()), inside, doors));
    }
}

// The balls a board has out of place, and the same for each board one move
// on, at the cost of a few looks: never more than the estimate, so a child
// it already puts past the search's f needs no estimate of its own. Where
// each cell has its class, the group cells without it (each needs a move
// that ends on it); where each group chooses its class, the least count
// per group of cells without one class, summed.
class Misplaced {
public:
    Misplaced(const Model& m, const Codes& c) : m_(m), c_(c) {
        if (!m.choosesClasses) {
            for (int g = 0; g < m.groups; ++g)
                for (int i : m.groupCells[g]) total_ += c[i] != m.need[i];
            return;
        }
        for (int g = 0; g < m.groups; ++g) {
            for (int i : m.groupCells[g]) ++count_[g][c[i]];
            total_ += shortOf(g, 0, 0);
        }
    }

    int now() const { return total_; }

    // After the ball on `from` moves to the free cell `to`.
    int after(int from, int to) const {
        const std::uint8_t ball = c_[from];
        if (!m_.choosesClasses) return total_ + (m_.need[from] == ball) - (m_.need[to] == ball);
        const int gf = m_.groupOf[from], gt = m_.groupOf[to];
        if (gf == gt) return total_;
        int out = total_;
        if (gf >= 0) out += shortOf(gf, ball, -1) - shortOf(gf, 0, 0);
        if (gt >= 0) out += shortOf(gt, ball, +1) - shortOf(gt, 0, 0);
        return out;
    }

private:
    // Group g's cells short of its best class, with `change` balls of `code` more.
    int shortOf(int g, std::uint8_t code, int change) const {
        int most = 0;
        for (int k = 1; k <= m_.codes; ++k) most = std::max(most, count_[g][k] + (k == code ? change : 0));
        return static_cast<int>(m_.groupCells[g].size()) - most;
    }

    const Model& m_;
    const Codes& c_;
    int total_ = 0;
    int count_[8][8] = {};
};

Model modelOf(const Board& board) {
    Model m;
    const int n = static_cast<int>(board.cells.size());
    if (n == 0 || n > kMaxCells || board.ballOn.size() != board.cells.size()) return m;
    const auto goals = goalsOf(board);
    if (goals.empty()) return m;
    m.cells = n;

    // Dense codes for the classes of the balls and of the goals.
    std::map<int, int>& codeOf = m.codeOf;
    for (const PlanBall& ball : board.balls) codeOf[classOf(board.mode, ball)] = 0;
    for (const auto& need : goals)
        for (int c : need)
            if (c >= 0) codeOf[c] = 0;
    int next = 1;
    for (auto& [cls, code] : codeOf) code = next++;
    m.codes = next - 1;
    m.bits = std::bit_width(static_cast<unsigned>(m.codes));
    if (m.bits * n > 128 || m.codes >= kMaxCodes) return m;

    std::map<int, int> groupIndex;
    for (int i = 0; i < n; ++i) {
        const int g = board.cells[i].group;
        m.groupOf[i] = -1;
        if (g < 0) continue;
        const auto [at, added] = groupIndex.emplace(g, static_cast<int>(groupIndex.size()));
        m.groupOf[i] = at->second;
    }
    m.groups = static_cast<int>(groupIndex.size());
    if (m.groups > 8) return m;
    m.groupCells.assign(m.groups, {});
    for (int i = 0; i < n; ++i)
        if (m.groupOf[i] >= 0) m.groupCells[m.groupOf[i]].push_back(i);
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            const PlanCell &p = board.cells[a], &q = board.cells[b];
            if (std::abs(p.column - q.column) + std::abs(p.row - q.row) == 1) m.neighbours[a] |= 1u << b;
        }
    for (int i = 0; i < n; ++i) {
        int beside = 0;
        for (std::uint32_t k = m.neighbours[i]; k; k &= k - 1) beside += m.groupOf[std::countr_zero(k)] >= 0;
        if (beside <= 2) m.fewGroupNeighbours |= 1u << i;
    }
    std::uint32_t taken = 0;
    for (int i = 0; i < n; ++i) {
        if (m.groupOf[i] < 0 || m.neighbours[i] == 0) continue;
        bool inside = true;
        for (std::uint32_t k = m.neighbours[i]; k; k &= k - 1)
            if (m.groupOf[std::countr_zero(k)] != m.groupOf[i]) inside = false;
        if (!inside || (m.neighbours[i] & taken) || (taken >> i & 1u)) continue;
        taken |= m.neighbours[i] | (1u << i);
        m.corners.push_back({i, m.groupOf[i], m.neighbours[i]});
    }

    // Normal: each group's goal is one class throughout, chosen per group.
    m.choosesClasses = goals.size() > 1;
    if (m.choosesClasses) {
        for (const auto& need : goals) {
            std::vector<std::uint8_t> a(m.groups, 0);
            for (int i = 0; i < n; ++i)
                if (m.groupOf[i] >= 0) {
                    const auto code = static_cast<std::uint8_t>(codeOf[need[i]]);
                    if (a[m.groupOf[i]] != 0 && a[m.groupOf[i]] != code) m.choosesClasses = false;
                    a[m.groupOf[i]] = code;
                }
            m.assignments.push_back(std::move(a));
        }
    }
    if (m.choosesClasses && m.codes >= 8) return m;
    if (!m.choosesClasses) {
        if (goals.size() > 1) return m;  // several goals of another kind: not a shape this search knows
        for (int i = 0; i < n; ++i) m.need[i] = goals[0][i] >= 0 ? static_cast<std::uint8_t>(codeOf[goals[0][i]]) : 0;
        addOwnCells(m, board);
    }
    m.usable = true;
    return m;
}

Key keyOf(const Model& m, const Board& board) {
    Key k;
    for (int i = 0; i < m.cells; ++i)
        if (board.ballOn[i] != kFree)
            m.set(k, i, static_cast<std::uint8_t>(m.codeOf.at(classOf(board.mode, board.balls[board.ballOn[i]]))));
    return k;
}

// The estimates a search has worked out, by what the group cells hold: the
// estimate reads nothing else, and a search meets each such filling of the
// groups on many boards (the same balls parked on other parking cells;
// tens of boards each on the hardest Math boards), so most boards are
// estimated by one look here. Bounded: when full, it starts again empty.
class EstimateMemo {
public:
    explicit EstimateMemo(const Model& m) : m_(m) {
        for (int i = 0; i < m.cells; ++i)
            if (m.groupOf[i] >= 0) m.set(groupCells_, i, static_cast<std::uint8_t>((1u << m.bits) - 1));
        slots_.resize(kFirstSlots);
    }

    // The estimate of the board `k`, whose cells are `c` with the ball on
    // `from` moved to `to`.
    // Where the estimate reads the parking cells, this is its blind part.
    int of(const Key& k, const Codes& c, int from, int to) {
        const Key groups{k.lo & groupCells_.lo, k.hi & groupCells_.hi};
        std::size_t s = slotOf(groups);
        if (slots_[s].h != kEmpty) return slots_[s].h;
        Codes after = c;
        std::swap(after[from], after[to]);
        const int h = m_.estimate(after, 1 << 20, true);
        if (h >= kEmpty) return h;
        if (2 * (used_ + 1) > slots_.size()) {
            if (slots_.size() < kMostSlots) grow();
            else {
                std::fill(slots_.begin(), slots_.end(), Slot{});
                used_ = 0;
            }
            s = slotOf(groups);
        }
        slots_[s] = {groups, static_cast<std::uint8_t>(h)};
        ++used_;
        return h;
    }

private:
    static constexpr std::uint8_t kEmpty = 255;
    static constexpr std::size_t kFirstSlots = 1u << 10;
    static constexpr std::size_t kMostSlots = 1u << 18;  // 6 MB: the hardest Math boards fill under half
    struct Slot {
        Key groups;
        std::uint8_t h = kEmpty;
    };

    // The slot holding `groups`, or the empty one it would take.
    std::size_t slotOf(const Key& groups) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t s = hashOf(groups) & mask;
        while (slots_[s].h != kEmpty && !(slots_[s].groups == groups)) s = (s + 1) & mask;
        return s;
    }

    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.h == kEmpty) continue;
            std::size_t s = hashOf(slot.groups) & mask;
            while (slots_[s].h != kEmpty) s = (s + 1) & mask;
            slots_[s] = slot;
        }
    }

    const Model& m_;
    Key groupCells_;  // every bit of every group cell
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

// A best-first search over packed boards. With weight 1 it is A*: the first
// solved board taken from the open list is reached in the fewest moves.
// With a larger weight it leans on the estimate and finds a plan, perhaps
// longer, in far fewer boards.
class Solver {
    static constexpr std::uint32_t kMissing = 0xFFFFFFFFu;
    static constexpr std::uint32_t kNotQueued = 0xFFFFFFFFu;
    // The open list is kept in buckets by f, and within one f by the
    // estimate: of the boards that look equally good, the one nearest the
    // goal is taken first, so the last f ends soon after it is reached.
    static constexpr int kEstimateSpan = 64;

public:
    Solver(const Model& model, const Key& start, int weight, std::size_t maxStates)
        : m_(model), weight_(weight), maxStates_(maxStates) {
        table_.assign(1u << 12, kMissing);
        for (int i = 0; i < m_.cells; ++i)
            if (m_.groupOf[i] < 0) parkingCells_ |= 1u << i;
        const int h = m_.estimate(m_.unpack(start), 1 << 20, blindOnly());
        add(entryOf(start), start, 0, h, kNone);
        push(0, weight_ * h);
    }

    enum class State { Running, Found, Exhausted, OutOfRoom };

    // Expands up to `count` boards.
    State run(std::size_t count) {
        while (count-- > 0 && state_ == State::Running) expandOne();
        return state_;
    }
    State state() const { return state_; }
    std::size_t expanded() const { return expanded_; }
    std::size_t kept() const { return keys_.size(); }
    // The least f on the open list: with weight 1, no plan is shorter.
    int lowerBound() const {
        return weight_ == 1 ? (state_ == State::Found ? foundMoves_ : lowest_ / kEstimateSpan) : 0;
    }
    int foundMoves() const { return foundMoves_; }

    // The (from, to) cells of each move of the plan found.
    std::vector<std::pair<int, int>> path() const {
        if (state_ != State::Found) return {};
        return pathTo(goal_);
    }

    // The board stored so far that looks nearest to solved (least estimate,
    // then most moves from the start), with its estimate and the way there.
    int nearestEstimate() const { return h_[nearest_]; }
    std::vector<std::pair<int, int>> pathToNearest() const { return pathTo(nearest_); }

private:
    std::vector<std::pair<int, int>> pathTo(std::uint32_t at) const {
        std::vector<std::pair<int, int>> out;
        while (g_[at] > 0) {
            const Key here = keys_[at];
            const Codes c = m_.unpack(here);
            std::uint32_t best = at;
            std::pair<int, int> move{-1, -1};
            forEachMove(c, kNone, [&](int from, int to) {
                Key k = here;
                m_.set(k, to, c[from]);
                m_.set(k, from, 0);
                const std::uint32_t i = find(k);
                if (i != kMissing && g_[i] < g_[best]) {
                    best = i;
                    move = {to, from};  // the move that led here, forwards
                }
            });
            if (best == at) return {};  // cannot happen: every stored board was reached from a stored board one move nearer
            out.push_back(move);
            at = best;
        }
        std::reverse(out.begin(), out.end());
        return out;
    }

    // Each ball that can move (but the one on skipFrom), with the cells it can reach.
    template <class F>
    void forEachBall(const Codes& c, int skipFrom, F&& visit) const {
        std::uint32_t free = 0;
        for (int i = 0; i < m_.cells; ++i)
            if (c[i] == 0) free |= 1u << i;
        // Connected stretches of free cells: a ball beside one reaches all of it.
        std::array<std::uint32_t, kMaxCells> stretchOf{};
        for (std::uint32_t left = free; left;) {
            std::uint32_t grown = left & (~left + 1), seen = 0;
            while (grown != seen) {
                const std::uint32_t fresh = grown & ~seen;
                seen = grown;
                for (std::uint32_t f = fresh; f; f &= f - 1) grown |= m_.neighbours[std::countr_zero(f)] & free;
            }
            for (std::uint32_t f = grown; f; f &= f - 1) stretchOf[std::countr_zero(f)] = grown;
            left &= ~grown;
        }
        for (int from = 0; from < m_.cells; ++from) {
            if (c[from] == 0 || from == skipFrom) continue;
            std::uint32_t reach = 0;
            for (std::uint32_t a = m_.neighbours[from] & free; a; a &= a - 1) reach |= stretchOf[std::countr_zero(a)];
            if (reach) visit(from, reach);
        }
    }

    template <class F>
    void forEachMove(const Codes& c, int skipFrom, F&& visit) const {
        forEachBall(c, skipFrom, [&](int from, std::uint32_t reach) {
            for (; reach; reach &= reach - 1) visit(from, std::countr_zero(reach));
        });
    }

    // The table holds only each board's index (its key is in keys_): four
    // bytes a place, where the key beside it took six times that. The
    // second look is fetched ahead with the first (see expandOne).
    std::uint32_t find(const Key& k) const {
        const std::size_t mask = table_.size() - 1;
        for (std::size_t s = hashOf(k) & mask;; s = (s + 1) & mask) {
            const std::uint32_t i = table_[s];
            if (i == kMissing || keys_[i] == k) return i;
        }
    }

    // The place of `k` in the table: holding its index, or the free one it would take.
    std::uint32_t& entryOf(const Key& k) { return entryOf(k, hashOf(k)); }
    std::uint32_t& entryOf(const Key& k, std::uint64_t hash) {
        const std::size_t mask = table_.size() - 1;
        for (std::size_t s = hash & mask;; s = (s + 1) & mask)
            if (table_[s] == kMissing || keys_[table_[s]] == k) return table_[s];
    }

    // Adds a board the table has no entry for.
    std::uint32_t add(std::uint32_t& entry, const Key& k, int g, int h, int last) {
        g_.push_back(static_cast<std::uint8_t>(g));
        h_.push_back(static_cast<std::uint8_t>(std::min(h, 255)));
        last_.push_back(static_cast<std::uint8_t>(last));
        queuedAt_.push_back(kNotQueued);
        keys_.push_back(k);
        const auto index = static_cast<std::uint32_t>(g_.size() - 1);
        entry = index;
        if (h_[index] < h_[nearest_] || (h_[index] == h_[nearest_] && g_[index] > g_[nearest_])) nearest_ = index;
        if (g_.size() * 2 > table_.size()) grow();
        return index;
    }

    void grow() {
        table_.assign(table_.size() * 2, kMissing);
        const std::size_t mask = table_.size() - 1;
        for (std::uint32_t i = 0; i < keys_.size(); ++i) {
            std::size_t s = hashOf(keys_[i]) & mask;
            while (table_[s] != kMissing) s = (s + 1) & mask;
            table_[s] = i;
        }
    }

    int fOf(std::uint32_t i) const { return g_[i] + weight_ * h_[i]; }

    void push(std::uint32_t i, int f) {
        const int bucket = f * kEstimateSpan + std::min<int>(h_[i], kEstimateSpan - 1);
        queuedAt_[i] = static_cast<std::uint32_t>(bucket);
        if (bucket >= static_cast<int>(open_.size())) open_.resize(bucket + 1);
        open_[bucket].push_back(i);
        if (bucket < lowest_) lowest_ = bucket;
    }

    // Expands the board of lowest f; among equals the one of least
    // estimate, and of those the newest. Only the children whose f is no more than the board's
    // own are kept; the board goes back on the list at the least f of the
    // rest, to give them when that f is reached (partial expansion: the many
    // children a search that ends sooner never needs are not stored).
    void expandOne() {
        while (lowest_ < static_cast<int>(open_.size()) && open_[lowest_].empty()) ++lowest_;
        if (lowest_ >= static_cast<int>(open_.size())) {
            state_ = State::Exhausted;
            return;
        }
        const int bucket = lowest_;
        const int f = bucket / kEstimateSpan;
        const std::uint32_t at = open_[bucket].back();
        open_[bucket].pop_back();
        if (queuedAt_[at] != static_cast<std::uint32_t>(bucket)) return;  // queued again since, at another f
        if (h_[at] == 0) {
            state_ = State::Found;
            goal_ = at;
            foundMoves_ = g_[at];
            return;
        }
        if (keys_.size() >= maxStates_) {
            state_ = State::OutOfRoom;
            return;
        }
        ++expanded_;
        queuedAt_[at] = kNotQueued;
        const Key here = keys_[at];
        const int g = g_[at] + 1;
        int later = 1 << 20;
        Codes c = m_.unpack(here);
        // Most children wait for a later f, and the cheapest bound shows it
        // for many (one move per misplaced ball, where each cell has its
        // class). A child put off on that bound may wait at a lower f than
        // its estimate's: the board is then looked at again sooner than
        // needed, never too late. The rest look into the table before their
        // estimate, all together: its probes miss the cache once it is
        // large, so each child's place is fetched ahead while the others
        // are worked out, and most are boards already held as near the
        // start (the same moves in another order), which need no estimate.
        const Misplaced misplaced(m_, c);
        pending_.clear();
        const std::size_t mask = table_.size() - 1;
        auto look = [&](int from, int to, int h) {
            Child child{here, 0, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), h};
            m_.set(child.key, to, c[from]);
            m_.set(child.key, from, 0);
            child.hash = hashOf(child.key);
            __builtin_prefetch(&table_[child.hash & mask]);
            pending_.push_back(child);
        };
        // The ball that moved last need not move again at once: the two
        // moves make one (its first cell's stretch reached the second's end).
        forEachBall(c, last_[at], [&](int from, std::uint32_t reach) {
            // The estimate reads only what the group cells hold: a ball
            // parked on one parking cell or another gives one value (and
            // one misplaced count), so the parking cells a ball reaches are
            // put off or taken all together, on one estimate at most.
            int parkedH = -1;
            if (const std::uint32_t parking = reach & parkingCells_) {
                const int to = std::countr_zero(parking);
                int bound = g + weight_ * misplaced.after(from, to);
                if (bound <= f) {
                    if (m_.groupOf[from] < 0 && (!m_.readsParking || blindOnly())) parkedH = h_[at];
                    else {
                        Key k = here;
                        m_.set(k, to, c[from]);
                        m_.set(k, from, 0);
                        parkedH = estimates_.of(k, c, from, to);
                    }
                    bound = g + weight_ * parkedH;
                }
                if (bound > f) {
                    later = std::min(later, bound);
                    reach &= ~parkingCells_;
                }
            }
            for (; reach; reach &= reach - 1) {
                const int to = std::countr_zero(reach);
                if (parkingCells_ >> to & 1u) {
                    look(from, to, parkedH);
                    continue;
                }
                const int bound = g + weight_ * misplaced.after(from, to);
                if (bound > f) later = std::min(later, bound);
                else look(from, to, -1);
            }
        });
        for (const Child& child : pending_) {
            const std::uint32_t i = table_[child.hash & mask];
            if (i != kMissing) __builtin_prefetch(&keys_[i]);
        }
        for (const Child& child : pending_) {
            const int from = child.from, to = child.to;
            std::uint32_t& entry = entryOf(child.key, child.hash);
            int h = child.h;
            if (entry != kMissing) {
                if (g_[entry] <= g) continue;  // as near the start already
                h = h_[entry];
            } else {
                if (h < 0) h = estimates_.of(child.key, c, from, to);
                // Where the estimate reads the parking cells, the shared
                // value is its blind part: the child gets its own in full
                // once that part leaves it within f.
                if (m_.readsParking && !blindOnly() && g + weight_ * h <= f) {
                    std::swap(c[to], c[from]);
                    h = m_.estimate(c, (f - g) / weight_);
                    std::swap(c[to], c[from]);
                }
            }
            const int fi = g + weight_ * h;
            if (fi > f) {
                later = std::min(later, fi);
                continue;
            }
            if (entry != kMissing) {
                const std::uint32_t i = entry;
                g_[i] = static_cast<std::uint8_t>(g);
                last_[i] = static_cast<std::uint8_t>(to);
                push(i, fi);
                continue;
            }
            const std::uint32_t i = add(entry, child.key, g, h, to);
            push(i, fi);
        }
        if (later < (1 << 20) && queuedAt_[at] == kNotQueued) push(at, later);
    }

    // A child that needs a look into the table.
    struct Child {
        Key key;
        std::uint64_t hash = 0;
        std::uint8_t from = 0, to = 0;
        int h = -1;  // its estimate, where known before the look
    };

    const Model& m_;
    // A search that leans on the estimate (weight above 1) proves nothing,
    // and finds its plan sooner on the cheaper blind part alone.
    bool blindOnly() const { return weight_ > 1; }
    int weight_ = 1;
    std::vector<Child> pending_;  // kept between expansions for its room
    EstimateMemo estimates_{m_};
    std::uint32_t parkingCells_ = 0;
    std::size_t maxStates_ = 0;
    std::vector<Key> keys_;
    std::vector<std::uint8_t> g_, h_, last_;
    std::vector<std::uint32_t> queuedAt_;  // the bucket a board waits in on the open list
    std::vector<std::uint32_t> table_;
    std::vector<std::vector<std::uint32_t>> open_;
    int lowest_ = 1 << 20;
    State state_ = State::Running;
    std::uint32_t goal_ = 0;
    std::uint32_t nearest_ = 0;
    int foundMoves_ = 0;
    std::size_t expanded_ = 0;
};

// Expansions between looks at the clock.
constexpr std::size_t kClockEvery = 16;

// A quick plan to stand as the best known while the exact search runs:
// searches that lean ever harder on the estimate, each in a small budget of
// boards. It runs in the same steps as the exact search, so a caller's
// deadline holds for it too.
class GreedyPlan {
public:
    static constexpr std::size_t kBudget = 2000;  // boards expanded per weight

    GreedyPlan(const Model& m, const Key& start) : m_(m), start_(start) { begin(); }

    // Expands up to `count` boards; true once it has a plan or has given up.
    bool run(std::size_t count) {
        while (count > 0 && !over()) {
            const std::size_t now = std::min(count, kBudget - solver_->expanded());
            count -= now;
            const Solver::State state = solver_->run(now);
            if (state == Solver::State::Found) {
                path_ = solver_->path();
                solver_.reset();
            } else if (state != Solver::State::Running || solver_->expanded() >= kBudget) {
                keepNearest();
                ++weight_;
                begin();
            }
        }
        return over();
    }
    bool over() const { return path_.has_value() || !solver_; }
    const std::optional<std::vector<std::pair<int, int>>>& path() const { return path_; }

    // The plan once found; before, the way to the board nearest solved
    // that the searches have stored (it may not solve the board).
    std::vector<std::pair<int, int>> towardsNearest() const {
        if (path_) return *path_;
        if (solver_ && solver_->nearestEstimate() < nearestEstimate_) return solver_->pathToNearest();
        return nearest_;
    }

private:
    static constexpr int kWeights[] = {2, 4};

    void keepNearest() {
        if (!solver_ || solver_->nearestEstimate() >= nearestEstimate_) return;
        nearestEstimate_ = solver_->nearestEstimate();
        nearest_ = solver_->pathToNearest();
    }

    void begin() {
        solver_.reset();
        if (weight_ < static_cast<int>(std::size(kWeights))) solver_.emplace(m_, start_, kWeights[weight_], kBudget * 80);
    }

    const Model& m_;
    Key start_;
    int weight_ = 0;
    std::optional<Solver> solver_;
    std::optional<std::vector<std::pair<int, int>>> path_;
    std::vector<std::pair<int, int>> nearest_;
    int nearestEstimate_ = 1 << 20;
};

}  // namespace

struct FewestMovesSearch::Impl {
    Board board;
    Model model;
    Key start;
    std::optional<GreedyPlan> greedy;
    std::optional<Solver> exact;
    Par result;
    std::vector<PlannedMove> bestPlan;  // the best plan found so far
    bool haveBest = false;
    std::vector<PlannedMove> nearest;  // set when stopped by a deadline before any plan
    bool done = false;
    std::size_t maxStates = 0;

    void finishWith(Par::Kind kind, std::vector<PlannedMove> plan) {
        result.kind = kind;
        result.moves = static_cast<int>(plan.size());
        result.plan = std::move(plan);
        done = true;
    }

    void takeGreedyPlan() {
        if (greedy && greedy->path() && !haveBest) {
            bestPlan = planAlong(board, *greedy->path());
            haveBest = true;
        }
    }

    void giveUp() {
        if (!haveBest && model.usable) {
            // Stopped before the quick plan was found: it finishes now, in
            // what is left of its small budget.
            if (!greedy) greedy.emplace(model, start);
            greedy->run(GreedyPlan::kBudget * 2);
            takeGreedyPlan();
        }
        if (haveBest) finishWith(Par::Kind::BestKnown, bestPlan);
        else {
            // A board this search cannot pack: the older planner's best.
            const auto plan = planMoves(board);
            if (plan) finishWith(Par::Kind::BestKnown, *plan);
            else finishWith(Par::Kind::NoPlan, {});
        }
    }

    // As giveUp, but the quick plan, when still missing, runs only until
    // the deadline; without it there is no plan, only the way towards the
    // board nearest solved that it found.
    void giveUpBy(Clock::time_point deadline) {
        if (!model.usable) {
            giveUp();
            return;
        }
        if (!haveBest) {
            if (!greedy) greedy.emplace(model, start);
            while (!greedy->run(kClockEvery) && Clock::now() < deadline) {
            }
            takeGreedyPlan();
        }
        if (haveBest) {
            finishWith(Par::Kind::BestKnown, bestPlan);
            return;
        }
        nearest = planAlong(board, greedy->towardsNearest());
        finishWith(Par::Kind::NoPlan, {});
    }

    // True when finished.
    bool advance(std::size_t count) {
        if (done) return true;
        if (!model.usable) {
            giveUp();
            return true;
        }
        if (!exact) {
            // First a quick plan, so there is a best known from the start
            // and a bound the exact search may meet before it finds a goal.
            if (!greedy) greedy.emplace(model, start);
            if (!greedy->run(count)) return false;
            takeGreedyPlan();
            exact.emplace(model, start, 1, maxStates);
            return false;
        }
        switch (exact->run(count)) {
            case Solver::State::Running:
                // A plan as short as every plan still possible is a shortest.
                if (haveBest && exact->lowerBound() >= static_cast<int>(bestPlan.size()))
                    finishWith(Par::Kind::Proven, bestPlan);
                break;
            case Solver::State::Found: finishWith(Par::Kind::Proven, planAlong(board, exact->path())); break;
            case Solver::State::Exhausted: finishWith(Par::Kind::NoPlan, {}); break;
            case Solver::State::OutOfRoom: giveUp(); break;
        }
        return done;
    }
};

FewestMovesSearch::FewestMovesSearch(const Board& board, SearchLimits limits) : impl_(std::make_unique<Impl>()) {
    Impl& s = *impl_;
    s.board = board;
    if (isSolved(board)) {
        s.finishWith(Par::Kind::Proven, {});
        return;
    }
    s.model = modelOf(board);
    if (!s.model.usable) {
        if (goalsOf(board).empty()) s.finishWith(Par::Kind::NoPlan, {});
        return;  // the first step falls back on the older planner
    }
    s.start = keyOf(s.model, board);
    s.maxStates = limits.maxStates;
}

FewestMovesSearch::~FewestMovesSearch() = default;

bool FewestMovesSearch::step(std::chrono::steady_clock::time_point deadline) {
    while (!impl_->advance(kClockEvery))
        if (Clock::now() >= deadline) return false;
    return true;
}

bool FewestMovesSearch::stepExpansions(std::size_t expansions) {
    while (expansions > 0) {
        const std::size_t now = std::min(expansions, kClockEvery);
        if (impl_->advance(now)) return true;
        expansions -= now;
    }
    return impl_->done;
}

void FewestMovesSearch::stop() {
    if (!impl_->done) impl_->giveUp();
}

void FewestMovesSearch::stopBy(std::chrono::steady_clock::time_point deadline) {
    if (!impl_->done) impl_->giveUpBy(deadline);
}

const std::vector<PlannedMove>& FewestMovesSearch::towardsNearest() const {
    return impl_->result.plan.empty() ? impl_->nearest : impl_->result.plan;
}

bool FewestMovesSearch::finished() const { return impl_->done; }
const Par& FewestMovesSearch::result() const { return impl_->result; }
int FewestMovesSearch::lowerBound() const {
    if (impl_->done && impl_->result.kind == Par::Kind::Proven) return impl_->result.moves;
    return impl_->exact ? impl_->exact->lowerBound() : 0;
}
std::size_t FewestMovesSearch::expanded() const { return impl_->exact ? impl_->exact->expanded() : 0; }
std::size_t FewestMovesSearch::kept() const { return impl_->exact ? impl_->exact->kept() : 0; }

Par fewestMoves(const Board& board, SearchLimits limits, std::optional<std::chrono::steady_clock::duration> timeLimit) {
    FewestMovesSearch search(board, limits);
    if (timeLimit) {
        if (!search.step(Clock::now() + *timeLimit)) search.stop();
    } else {
        while (!search.stepExpansions(1 << 16)) {
        }
    }
    return search.result();
}

int fewestMovesEstimate(const Board& board) {
    if (isSolved(board)) return 0;
    const Model model = modelOf(board);
    if (!model.usable) return 0;
    return model.estimate(model.unpack(keyOf(model, board)));
}

std::vector<int> boardClasses(const Board& board) {
    std::vector<int> out(board.ballOn.size(), 0);
    for (std::size_t i = 0; i < board.ballOn.size(); ++i)
        if (board.ballOn[i] != kFree) out[i] = classOf(board.mode, board.balls[board.ballOn[i]]) + 1;
    return out;
}

std::optional<QuickMove> quickNextMove(const Board& board, std::chrono::steady_clock::duration budget) {
    if (isSolved(board)) return std::nullopt;
    const auto start = Clock::now();
    FewestMovesSearch search(board, SearchLimits{1'000'000});
    if (!search.step(start + budget)) search.stopBy(start + 2 * budget);
    const Par& par = search.result();
    const std::vector<PlannedMove>& plan = search.towardsNearest();
    if (plan.empty()) return std::nullopt;
    QuickMove out;
    out.move = plan.front();
    out.movesLeft = par.kind == Par::Kind::NoPlan ? 0 : par.moves;
    out.optimal = par.kind == Par::Kind::Proven;
    out.plan = plan;
    return out;
}

void PlanGuide::follow(const Board& start, const std::vector<PlannedMove>& plan, bool optimal) {
    plan_ = plan;
    optimal_ = optimal;
    whole_ = true;
    shortAnswers_ = 0;
    states_.clear();
    Board now = start;
    states_.push_back(boardClasses(now));
    for (const PlannedMove& move : plan) {
        now = afterMove(now, move);
        states_.push_back(boardClasses(now));
    }
}

std::optional<QuickMove> PlanGuide::next(const Board& now, std::chrono::steady_clock::duration budget) {
    if (isSolved(now)) return std::nullopt;
    const std::vector<int> here = boardClasses(now);
    std::optional<QuickMove> onPlan;
    for (std::size_t k = 0; k < plan_.size() && !onPlan; ++k) {
        if (states_[k] != here) continue;
        // The plan's ball may be another of the same class; the cells are what count.
        const int from = plan_[k].route.front(), to = plan_[k].route.back();
        QuickMove out;
        out.move = {now.ballOn[from], routeBetween(now, from, to)};
        out.movesLeft = whole_ ? static_cast<int>(plan_.size() - k) : 0;
        out.optimal = optimal_;
        out.plan.assign(plan_.begin() + static_cast<std::ptrdiff_t>(k), plan_.end());
        onPlan = std::move(out);
    }
    if (onPlan && optimal_) return onPlan;
    // Each search in a row that ended short of a plan gives the next one
    // twice the time (from a floor, for a caller that gave none): however
    // slow the device, the hints reach a plan.
    constexpr std::chrono::steady_clock::duration kFloor = std::chrono::microseconds(100);
    const auto given = shortAnswers_ == 0 ? budget : std::max(budget, kFloor) * (std::int64_t{1} << std::min(shortAnswers_, 16));
    auto quick = quickNextMove(now, given);
    if (quick && quick->optimal) {
        follow(now, quick->plan, true);
        return quick;
    }
    // Nothing proven: keep to the plan already given, so that asking twice
    // about one board gives one answer.
    if (onPlan && whole_) return onPlan;
    if (quick && quick->movesLeft > 0) {
        follow(now, quick->plan, false);
        return quick;
    }
    if (onPlan) return onPlan;
    if (quick) {
        // The way towards the nearest board found is followed too, to its
        // end, before the next search.
        const int shortAnswers = shortAnswers_ + 1;
        follow(now, quick->plan, false);
        whole_ = false;
        shortAnswers_ = shortAnswers;
    }
    return quick;
}

}  // namespace quartet::planner
