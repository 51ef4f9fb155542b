#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The fewest moves one group's own balls need, where every ball has a cell
// of its own (Math): a table over what the group's cells hold, worked out
// once per shape of group. Only the group's own balls are counted; every
// other ball moves for free, and everything outside the group is taken to
// be open, so the table never says more than the real board needs. Counting
// only a group's own balls makes the tables of different groups add up.
namespace quartet::planner {

class GroupMoveTable {
public:
    static constexpr int kMaxCells = 4;
    // What a group cell holds, in the table's terms.
    static constexpr std::uint8_t kEmpty = 0;
    static constexpr std::uint8_t kForeign = 1;  // a ball of another group
    static constexpr std::uint8_t kOwn = 2;      // kOwn + k: the ball whose cell is the group's cell k

    // `cells` group cells (at most kMaxCells); `inside[k]`: the cells beside
    // cell k within the group, as bits; `doors`: the cells with a neighbour
    // outside the group.
    GroupMoveTable(int cells, const std::array<std::uint8_t, kMaxCells>& inside, std::uint8_t doors);
    // The table of that shape, worked out on first use and kept: every
    // search of a round asks for the same few.
    static std::shared_ptr<const GroupMoveTable> of(int cells, const std::array<std::uint8_t, kMaxCells>& inside,
                                                    std::uint8_t doors);

    // The fewest moves of the group's own balls from what its cells hold
    // (`held[k]` for cell k); an own ball not held is outside the group.
    int movesFrom(const std::array<std::uint8_t, kMaxCells>& held) const { return moves_[indexOf(held)]; }

    // Much more than any board needs: what cannot be solved at all.
    static constexpr std::uint8_t kUnsolvable = 255;

private:
    int indexOf(const std::array<std::uint8_t, kMaxCells>& held) const {
        int index = 0;
        for (int k = cells_ - 1; k >= 0; --k) index = index * kKinds + held[k];
        return index;
    }

    static constexpr int kKinds = kOwn + kMaxCells;
    int cells_ = 0;
    std::vector<std::uint8_t> moves_;
};

}  // namespace quartet::planner
