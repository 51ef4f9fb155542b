#include "game/fewest_moves_group_table.h"

#include <algorithm>
#include <bit>
#include <map>
#include <mutex>
#include <utility>

namespace quartet::planner {
namespace {

// The cells of `from` and every empty cell joined to them through empty cells.
std::uint8_t spread(std::uint8_t from, std::uint8_t empty, const std::array<std::uint8_t, GroupMoveTable::kMaxCells>& inside) {
    std::uint8_t seen = from;
    for (std::uint8_t fresh = from; fresh;) {
        std::uint8_t next = 0;
        for (std::uint8_t f = fresh; f; f &= f - 1) next |= inside[std::countr_zero(f)] & empty;
        fresh = next & ~seen;
        seen |= next;
    }
    return seen;
}

}  // namespace

GroupMoveTable::GroupMoveTable(int cells, const std::array<std::uint8_t, kMaxCells>& inside, std::uint8_t doors)
    : cells_(std::clamp(cells, 0, kMaxCells)) {
    int states = 1;
    for (int k = 0; k < cells_; ++k) states *= kKinds;
    moves_.assign(states, kUnsolvable);

    // Every move of one ball, as (cost, the state after it): an own ball's
    // move costs one, another's nothing. A ball that can reach a door may
    // leave the group, or come back in by any door with an empty way in;
    // outside the group every way is taken to be free.
    std::vector<std::vector<std::pair<std::uint8_t, int>>> next(states);
    std::array<std::uint8_t, kMaxCells> held{};
    for (int s = 0; s < states; ++s) {
        bool valid = true;
        std::uint8_t ownHeld = 0, empty = 0;
        for (int k = 0, rest = s; k < cells_; ++k, rest /= kKinds) {
            held[k] = static_cast<std::uint8_t>(rest % kKinds);
            if (held[k] == kEmpty) empty |= 1u << k;
            if (held[k] >= kOwn) {
                const int own = held[k] - kOwn;
                if (own >= cells_ || (ownHeld >> own & 1u)) valid = false;
                ownHeld |= 1u << own;
            }
        }
        if (!valid) continue;
        const std::uint8_t fromOutside = spread(empty & doors, empty, inside) & empty;
        auto add = [&](std::uint8_t cost, std::array<std::uint8_t, kMaxCells> after) {
            next[s].emplace_back(cost, indexOf(after));
        };
        for (int x = 0; x < cells_; ++x) {
            if (held[x] == kEmpty) continue;
            const std::uint8_t cost = held[x] >= kOwn ? 1 : 0;
            const std::uint8_t reach = spread(1u << x, empty, inside);
            std::uint8_t to = reach & empty;
            if (reach & doors) {
                to |= fromOutside;
                auto after = held;
                after[x] = kEmpty;
                add(cost, after);
            }
            for (; to; to &= to - 1) {
                auto after = held;
                after[std::countr_zero(to)] = held[x];
                after[x] = kEmpty;
                add(cost, after);
            }
        }
        for (std::uint8_t to = fromOutside; to; to &= to - 1) {
            const int y = std::countr_zero(to);
            auto after = held;
            after[y] = kForeign;
            add(0, after);
            for (int own = 0; own < cells_; ++own)
                if (!(ownHeld >> own & 1u)) {
                    after[y] = static_cast<std::uint8_t>(kOwn + own);
                    add(1, after);
                }
        }
    }

    std::array<std::uint8_t, kMaxCells> solved{};
    for (int k = 0; k < cells_; ++k) solved[k] = static_cast<std::uint8_t>(kOwn + k);
    moves_[indexOf(solved)] = 0;
    // Moves that cost nothing keep this from being a plain breadth-first
    // search; the table is small, so it is relaxed until nothing changes.
    for (bool changed = true; changed;) {
        changed = false;
        for (int s = 0; s < states; ++s)
            for (const auto& [cost, after] : next[s])
                if (moves_[after] != kUnsolvable && moves_[after] + cost < moves_[s]) {
                    moves_[s] = static_cast<std::uint8_t>(moves_[after] + cost);
                    changed = true;
                }
    }
}

std::shared_ptr<const GroupMoveTable> GroupMoveTable::of(int cells, const std::array<std::uint8_t, kMaxCells>& inside,
                                                        std::uint8_t doors) {
    static std::mutex guard;
    static std::map<std::array<std::uint8_t, kMaxCells + 2>, std::shared_ptr<const GroupMoveTable>> made;
    std::array<std::uint8_t, kMaxCells + 2> shape{};
    shape[0] = static_cast<std::uint8_t>(cells);
    shape[1] = doors;
    std::copy(inside.begin(), inside.end(), shape.begin() + 2);
    const std::lock_guard lock(guard);
    auto& table = made[shape];
    if (!table) table = std::make_shared<const GroupMoveTable>(cells, inside, doors);
    return table;
}

}  // namespace quartet::planner
