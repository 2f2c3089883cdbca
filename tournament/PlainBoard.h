// The rules on a bare array of letters, for the tournament's own yardsticks: a letter placed or
// taken off, and the lines it completes; nothing kept up to date but the letters themselves.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rules/Position.h"

namespace avix::tournament {

class PlainBoard {
public:
    // A cell is an index into the bordered array; cellOf and squareOf convert.
    using Cell = int;

    explicit PlainBoard(const Position& position);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    Cell cellOf(int square) const { return (square / cols_ + kBorder) * width_ + square % cols_ + kBorder; }
    int squareOf(Cell cell) const { return (cell / width_ - kBorder) * cols_ + cell % width_ - kBorder; }
    Letter at(Cell cell) const { return static_cast<Letter>(cells_[static_cast<std::size_t>(cell)]); }

    // How many lines `letter` on the empty `cell` completes.
    int matchesOf(Cell cell, Letter letter) const
    {
        const std::uint8_t* c = cells_.data() + cell;
        int matches = 0;
        if (letter == Letter::O) {
            for (int d : lineSteps_)
                matches += c[d] == kS && c[-d] == kS;
        } else {
            for (int d : lineSteps_)
                matches += (c[d] == kO && c[2 * d] == kS) + (c[-d] == kO && c[-2 * d] == kS);
        }
        return matches;
    }
    // The lines through `cell` that can still be completed: every letter on them in its place
    // (S at the ends, O in the middle) and at least one square empty.
    int openLinesThrough(Cell cell) const
    {
        const std::uint8_t* c = cells_.data() + cell;
        int open = 0;
        for (int d : lineSteps_)
            for (int start : {-2, -1, 0}) {
                const std::uint8_t a = c[start * d], m = c[(start + 1) * d], b = c[(start + 2) * d];
                if (a == kWall || m == kWall || b == kWall)
                    continue;
                open += (a != kO && b != kO && m != kS) && (a == kEmpty || m == kEmpty || b == kEmpty);
            }
        return open;
    }
    void put(Cell cell, Letter letter) { cells_[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(letter); }
    void clear(Cell cell) { cells_[static_cast<std::size_t>(cell)] = kEmpty; }

    // The cells of the board, in square order.
    const std::vector<Cell>& allCells() const { return all_; }
    // The cells whose letter can take part in a line with one on `cell`: two steps every way.
    const std::array<int, 16>& neighbourSteps() const { return nearSteps_; }

private:
    static constexpr int kBorder = 2;
    static constexpr std::uint8_t kEmpty = static_cast<std::uint8_t>(Letter::None);
    static constexpr std::uint8_t kS = static_cast<std::uint8_t>(Letter::S);
    static constexpr std::uint8_t kO = static_cast<std::uint8_t>(Letter::O);
    static constexpr std::uint8_t kWall = 0xFF;

    int rows_, cols_, width_;
    std::array<int, 4> lineSteps_{};
    std::array<int, 16> nearSteps_{};
    std::vector<std::uint8_t> cells_;
    std::vector<Cell> all_;
};

} // namespace avix::tournament
