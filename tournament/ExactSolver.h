// Perfect play on boards of up to 20 squares, to measure the Expert against: alpha-beta over
// single placements, with a table of bounds keyed by the smallest base-3 code of the board
// under its symmetries, cut short where the lines still open cannot change the result.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "core/Random.h"
#include "rules/Position.h"
#include "tournament/PlainBoard.h"

namespace avix::tournament {

class ExactSolver {
public:
    static constexpr int kMostSquares = 20;

    // Bounds on the values of positions, which solvers of the same board size may share, also
    // at once from several threads: every bound is true whoever found it, so sharing changes
    // only how soon a value is known, never the value.
    class Table {
    public:
        Table();
        std::uint64_t load(std::size_t slot) const { return slots_[slot].load(std::memory_order_relaxed); }
        void store(std::size_t slot, std::uint64_t entry) { slots_[slot].store(entry, std::memory_order_relaxed); }

    private:
        std::vector<std::atomic<std::uint64_t>> slots_;
    };

    // For positions on a board of `rows` x `cols`, at most kMostSquares squares; `table` is kept
    // by the caller for as long as the solver lives.
    ExactSolver(int rows, int cols, Table& table);

    // The most the player on turn can lead by from here to the end (matches still to come),
    // with best play on both sides.
    int value(const Position& position);
    // One of the best moves, the equal best chosen by `random`; a square of -1 when the board is full.
    Move bestMove(const Position& position, Random& random);

private:
    struct Entry {
        std::uint32_t key = 0; // the board's code plus one; 0 marks an empty slot
        std::int8_t lower = -127, upper = 127;
        std::uint8_t best = 0xFF; // the square of the best move found, for the order of the next look
        std::uint8_t bestLetter = 0;
        std::uint64_t packed() const;
        static Entry unpacked(std::uint64_t bits);
    };

    void load(const Position& position);
    int search(int alpha, int beta);
    int place(int square, Letter letter);
    void lift(int square, Letter letter);
    int afterMove(int square, Letter letter, int alpha, int beta);
    bool handsOver(PlainBoard::Cell cell, Letter letter);
    std::uint32_t canonical(int& which) const;

    int squares_;
    std::vector<std::uint32_t> power_;
    PlainBoard board_;
    std::vector<PlainBoard::Cell> cells_;
    // The board's code under each of its symmetries, and the square maps of each.
    int symmetries_ = 1;
    std::array<std::uint32_t, 8> codes_{};
    std::array<std::array<std::uint8_t, kMostSquares>, 8> to_{}, from_{};
    int empty_ = 0;
    int lines_ = 0; // every line of the board
    int open_ = 0;  // the lines that can still be completed
    Table& table_;
};

} // namespace avix::tournament
