// The symmetries of a small board (four for a rectangle, eight for a square), with a key of the
// letters under each, so that a position and its mirror images share one entry of a table.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "players/PlanGrid.h"

namespace avix {

class BoardSymmetry {
public:
    // Boards with more squares than this are keyed as they stand: their mirror images are rare.
    static constexpr int kMostSquares = 400;

    explicit BoardSymmetry(const PlanGrid& grid);

    int count() const { return count_; }

    // The keys of the grid's letters under every symmetry, the first as the board stands.
    void keysOf(const PlanGrid& grid, std::array<std::uint64_t, 8>& keys) const;
    // A letter put on or taken off `cell` (the same toggle both ways).
    void toggle(std::array<std::uint64_t, 8>& keys, PlanGrid::Cell cell, Letter letter) const;
    // The smallest of the keys, and which symmetry gives it.
    std::uint64_t canonical(const std::array<std::uint64_t, 8>& keys, int& which) const;

    // A cell carried by symmetry `which`, and back again.
    PlanGrid::Cell forward(int which, PlanGrid::Cell cell) const;
    PlanGrid::Cell backward(int which, PlanGrid::Cell cell) const;

private:
    const PlanGrid& grid_;
    int count_ = 1;
    std::vector<std::vector<int>> to_, from_; // square maps for each symmetry
};

} // namespace avix
