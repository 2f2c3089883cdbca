// Perfect play on a small board, or on the few squares left empty on a board of any size, within
// a count of positions: alpha-beta over single placements with a table keyed by the smallest
// base-4 code of the board under its symmetries, and the lines still open as a bound on what is
// left to win. A square none of whose lines can still
// be completed changes nothing but whose turn it is: such squares count only by the evenness
// of the empty ones among them, and the board's code reads them all alike, filled or not.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "players/PlanGrid.h"
#include "rules/Position.h"
#include "players/SearchStop.h"

namespace avix {

class SmallBoardSolver {
public:
    // The board's code, two bits a square and one for the evenness of the squares that no
    // longer count, must fit 64 bits: boards of up to 30 squares.
    static constexpr int kMostSquares = 30;
    static bool fits(int rows, int cols) { return rows >= 1 && cols >= 1 && rows * cols <= kMostSquares; }
    // On a board of any size, the squares left empty are few enough to be coded the same way.
    static bool fitsEmpty(const PlanGrid& grid) { return grid.emptyCount() <= kMostSquares; }

    struct Outcome {
        bool solved = false;
        int value = 0; // the future lead of the player on turn, in matches, when solved
        Move move;     // one of the best moves, when solved
        long long positions = 0;
    };

    // A solver for boards of `rows` x `cols` (fits() must hold) with a table of 2^tableBits
    // entries, taken from memory only as it is used.
    SmallBoardSolver(int rows, int cols, int tableBits);
    // A solver for the empty squares of `grid` (fitsEmpty() must hold) and the lines through
    // them that can still be completed, for its position and every one that follows from it:
    // the letters already on the board count only in those lines, and the board's symmetries
    // are not used.
    SmallBoardSolver(const PlanGrid& grid, int tableBits);
    ~SmallBoardSolver();
    SmallBoardSolver(const SmallBoardSolver&) = delete;
    SmallBoardSolver& operator=(const SmallBoardSolver&) = delete;

    // Whether the grid's position is the solver's board or follows from it, so that what its
    // table holds is good for it: on a solver of empty squares, every letter outside them as it
    // was, and every empty square among them.
    bool follows(const PlanGrid& grid) const;

    // The value of the grid's position and a best move for the player on turn, unless more
    // than `positions` positions would be needed or `stop` comes first. The table is kept from
    // one call to the next, so that a later position of the same game is solved sooner.
    Outcome solve(const PlanGrid& grid, long long positions, SearchStop& stop);
    // The value alone.
    Outcome value(const PlanGrid& grid, long long positions, SearchStop& stop);

private:
    struct Entry {
        std::uint64_t key = 0; // the board's canonical code plus one; 0 marks an empty slot
        std::int8_t lower = 0, upper = 0;
        std::uint8_t best = kNoMove; // square * 2 + (1 for an O), in the canonical orientation
    };
    // A line that can still be completed: its squares among the solver's (the others hold the
    // right letter already, `right` of them).
    struct Line {
        std::array<std::uint8_t, 3> squares;
        std::uint8_t count;
        std::uint8_t right;
    };
    struct Through {
        std::uint16_t line;
        bool middle;
    };
    // The board as it counts: its canonical code (squares that no longer count read alike, and
    // the evenness of the empty ones among them), the symmetry that gives it, and one empty
    // square that no longer counts when there is an odd number of them, else -1.
    struct Reduced {
        std::uint64_t key;
        int which;
        int pass;
    };
    struct Candidate {
        std::uint8_t square;
        Letter letter;
        int order;
    };
    static constexpr std::uint8_t kNoMove = 0xFF;
    static constexpr int kMostMoves = 2 * kMostSquares;

    void allocate(int tableBits);
    void addLine(const Line& line, int middle);
    void finishLines();
    bool load(const PlanGrid& grid);
    bool mtd(int& value);
    int search(int alpha, int beta);
    int place(int square, Letter letter);
    void setSymbol(int square, std::uint64_t symbol);
    void closeLine(int line);
    void reopenLine(int line);
    void lift(int square, Letter letter);
    int afterMove(int square, Letter letter, int alpha, int beta);
    int generate(std::array<Candidate, kMostMoves>& moves, int tableBest, int pass) const;
    Reduced reduce() const;
    Entry& slotOf(std::uint64_t key) const { return table_[(key * 0x9E3779B97F4A7C15ull >> 20) & mask_]; }
    int tableBest(const Entry& slot, const Reduced& r) const;
    bool outOfWork();

    int rows_, cols_, squares_;
    std::vector<Line> lines_;
    std::vector<int> boardSquare_; // the board's square of each of the solver's
    // On a solver of empty squares, the board's letters when it was made, None on its own squares.
    std::vector<Letter> outside_;
    std::vector<std::vector<Through>> through_;
    std::vector<std::uint8_t> correct_, wrong_;
    std::array<Letter, kMostSquares> letters_{};
    std::array<std::uint8_t, kMostSquares> live_{};   // the open lines through each square
    std::array<std::uint8_t, kMostSquares> symbol_{}; // each square's digit in the code
    std::array<std::uint64_t, 8> codes_{};            // the code under each symmetry
    int deadEmpty_ = 0;                               // empty squares that no longer count
    int open_ = 0;                                    // lines that can still be completed
    int empty_ = 0;                                   // empty squares
    int symmetries_ = 1;
    std::array<std::uint64_t, kMostSquares> power_{};
    std::array<std::array<std::uint8_t, kMostSquares>, 8> to_{}, from_{};
    std::uint64_t mask_;
    struct Free {
        void operator()(Entry* e) const;
    };
    std::unique_ptr<Entry[], Free> table_;
    long long positions_ = 0, limit_ = 0;
    SearchStop* stop_ = nullptr;
    bool aborted_ = false;
};

} // namespace avix
