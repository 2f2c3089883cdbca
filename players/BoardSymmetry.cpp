// The four or eight ways a board maps onto itself, and keys of the letters under each of them.
#include "players/BoardSymmetry.h"

namespace avix {

namespace {

// A fixed random-looking number for each letter on each square (splitmix64 of the two).
std::uint64_t squareKey(int square, Letter letter)
{
    std::uint64_t z = static_cast<std::uint64_t>(square) * 2 + (letter == Letter::S ? 1 : 2) + 0x632BE59BD9B4E019ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

BoardSymmetry::BoardSymmetry(const PlanGrid& grid) : grid_(grid)
{
    const int rows = grid.rows(), cols = grid.cols(), squares = rows * cols;
    if (squares > kMostSquares)
        return;
    count_ = rows == cols ? 8 : 4;
    to_.assign(static_cast<std::size_t>(count_), std::vector<int>(static_cast<std::size_t>(squares)));
    from_ = to_;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int images[8][2] = {{r, c}, {r, cols - 1 - c}, {rows - 1 - r, c}, {rows - 1 - r, cols - 1 - c},
                                      {c, r}, {cols - 1 - c, r}, {c, rows - 1 - r}, {cols - 1 - c, rows - 1 - r}};
            for (int k = 0; k < count_; ++k) {
                const int image = images[k][0] * cols + images[k][1];
                to_[static_cast<std::size_t>(k)][static_cast<std::size_t>(r * cols + c)] = image;
                from_[static_cast<std::size_t>(k)][static_cast<std::size_t>(image)] = r * cols + c;
            }
        }
}

void BoardSymmetry::keysOf(const PlanGrid& grid, std::array<std::uint64_t, 8>& keys) const
{
    keys.fill(0);
    for (int square = 0; square < grid.rows() * grid.cols(); ++square) {
        const Letter letter = grid.at(grid.cellOf(square));
        if (letter != Letter::None)
            toggle(keys, grid.cellOf(square), letter);
    }
}

void BoardSymmetry::toggle(std::array<std::uint64_t, 8>& keys, PlanGrid::Cell cell, Letter letter) const
{
    const int square = grid_.squareOf(cell);
    if (count_ == 1) {
        keys[0] ^= squareKey(square, letter);
        return;
    }
    for (int k = 0; k < count_; ++k)
        keys[static_cast<std::size_t>(k)] ^= squareKey(
            to_[static_cast<std::size_t>(k)][static_cast<std::size_t>(square)], letter);
}

std::uint64_t BoardSymmetry::canonical(const std::array<std::uint64_t, 8>& keys, int& which) const
{
    which = 0;
    for (int k = 1; k < count_; ++k)
        if (keys[static_cast<std::size_t>(k)] < keys[static_cast<std::size_t>(which)])
            which = k;
    return keys[static_cast<std::size_t>(which)];
}

PlanGrid::Cell BoardSymmetry::forward(int which, PlanGrid::Cell cell) const
{
    if (count_ == 1)
        return cell;
    return grid_.cellOf(to_[static_cast<std::size_t>(which)][static_cast<std::size_t>(grid_.squareOf(cell))]);
}

PlanGrid::Cell BoardSymmetry::backward(int which, PlanGrid::Cell cell) const
{
    if (count_ == 1)
        return cell;
    return grid_.cellOf(from_[static_cast<std::size_t>(which)][static_cast<std::size_t>(grid_.squareOf(cell))]);
}

} // namespace avix
