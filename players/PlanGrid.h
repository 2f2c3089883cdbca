// The board as the planning players read it: letters inside a border, scores, the turn, and the
// standing of every empty square (scoring, safe or unsafe) kept up to date as letters come and go.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rules/Board.h"
#include "rules/GameTypes.h"
#include "rules/Position.h"

namespace avix {

class PlanGrid {
public:
    // What an empty square means for the player on turn: a letter there completes a line
    // (Scoring), some letter there leaves no S _ S, S O _ or _ O S behind (Safe), or every
    // letter there hands the opponent a match (Unsafe).
    enum class Standing : std::uint8_t { Filled, Scoring, Safe, Unsafe };

    // A cell is an index into the bordered grid; cellOf and squareOf convert to and from
    // the board's square numbers.
    using Cell = int;

    PlanGrid(const Board& board, int moverScore, int otherScore);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // The cells the grid holds, border and all: what a copy of it costs, square by square.
    long long cellCount() const { return static_cast<long long>(cells_.size()); }
    Cell cellOf(int square) const { return (square / cols_ + kBorder) * width_ + square % cols_ + kBorder; }
    int squareOf(Cell cell) const { return (cell / width_ - kBorder) * cols_ + cell % width_ - kBorder; }

    Letter at(Cell cell) const { return static_cast<Letter>(cells_[static_cast<std::size_t>(cell)]); }
    Standing standing(Cell cell) const { return standing_[static_cast<std::size_t>(cell)]; }

    // How many lines `letter` on the empty `cell` completes.
    int matchesOf(Cell cell, Letter letter) const;
    // How many S _ S, S O _ and _ O S gaps `letter` on the empty `cell` leaves behind.
    int threatsOf(Cell cell, Letter letter) const;

    // The empty cells of each kind, in no fixed order (but always the same for the same history).
    const std::vector<Cell>& scoringCells() const { return scoring_.members; }
    const std::vector<Cell>& safeCells() const { return safe_.members; }
    const std::vector<Cell>& unsafeCells() const { return unsafe_.members; }
    int emptyCount() const { return empty_; }

    // Scores as seen by the player on turn.
    int moverScore() const { return score_[mover_]; }
    int otherScore() const { return score_[1 - mover_]; }
    // Which of the two original players is on turn: 0 the one on turn when the grid was made.
    int mover() const { return mover_; }
    // The score of player 0 (on turn when the grid was made) or player 1.
    int scoreOf(int player) const { return score_[static_cast<std::size_t>(player)]; }

    // Places `letter` on the empty `cell` for the player on turn; returns the matches it made.
    // The turn passes when it made none. undo() takes back the last placement exactly.
    int play(Cell cell, Letter letter);
    void undo();

    // The letter on a scoring cell that makes the most lines; between equals, the one that
    // leaves more for the same player to take next.
    Letter bestScoringLetter(Cell cell) const;
    // The letter on a safe cell that hands over nothing (S when both do).
    Letter safeLetter(Cell cell) const;

    // Takes every match for the player on turn, each with bestScoringLetter, until none is
    // left; returns the matches made. takeBack() undoes that many placements.
    int takeChain();
    void takeBack(int placements);
    int placementsMade() const { return static_cast<int>(history_.size()); }

    // For a placement that makes no match: how many matches the opponent can then make in a
    // row, taking every one with takeChain (the whole chain that the placement opens).
    int chainOpenedBy(Cell cell, Letter letter);
    // For a placement that makes no match: the matches the opponent could make at once, the
    // best letter on each square that then scores.
    int matchesHandedOver(Cell cell, Letter letter);
    // A key of the letters placed since the grid read the board, the same for the same letters
    // however they came.
    std::uint64_t key() const { return key_; }
    // Every placement made since the grid was built, for a budget that counts work.
    long long placementsEver() const { return placementsEver_; }

    Move moveOf(Cell cell, Letter letter) const { return {squareOf(cell), letter}; }

    // For a grid kept from one move to the next on a large board: puts `letter` on the empty
    // `cell` as if the board had held it all along (no match counted, the turn unchanged)...
    void setLetter(Cell cell, Letter letter);
    // ... and then starts afresh from the position as it stands: these scores, the player on turn
    // counted as player 0, nothing to undo, the key of the letters placed from here on.
    void restart(int moverScore, int otherScore);

private:
    static constexpr int kBorder = 2;
    static constexpr std::uint8_t kWall = 3;

    // The members of one kind with each cell's place among them, for removal in O(1).
    struct CellSet {
        std::vector<Cell> members;
        std::vector<int> place;
        int size() const { return static_cast<int>(members.size()); }
        void insert(Cell cell);
        void remove(Cell cell);
    };

    struct Placement {
        Cell cell;
        std::uint8_t mover;
        std::uint8_t matches;
    };

    Standing reckon(Cell cell) const;
    CellSet* setOf(Standing standing);
    void restand(Cell cell);
    void restandAround(Cell cell);
    std::uint8_t cell(Cell c) const { return cells_[static_cast<std::size_t>(c)]; }
    void setCell(Cell c, std::uint8_t value);
    std::uint32_t lineCodeOf(Cell c) const;
    std::uint32_t countsOf(Cell c) const;

    int rows_, cols_, width_;
    std::array<int, 8> steps_{};
    std::vector<std::uint8_t> cells_;
    // For each cell, the four squares beside it on each of its four lines, two bits a square, a
    // byte a line: what its standing is looked up by, kept up to date as letters come and go.
    std::vector<std::uint32_t> lines_;
    std::vector<Standing> standing_;
    CellSet scoring_, safe_, unsafe_;
    int empty_ = 0;
    std::array<int, 2> score_{};
    int mover_ = 0;
    std::vector<Placement> history_;
    long long placementsEver_ = 0;
    std::uint64_t key_ = 0;
};

} // namespace avix
