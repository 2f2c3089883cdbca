// The board array, with its empty squares and its scoring squares kept up to date on every placement.
#include "rules/Board.h"

#include "rules/MatchFinder.h"

namespace avix {

Board::Board(int rows, int cols)
{
    if (rows < 1 || cols < 1)
        return;
    rows_ = rows;
    cols_ = cols;
    cells_.assign(static_cast<std::size_t>(squares()), Letter::None);
    empty_ = CandidateSet(squares());
    // On an empty board no square scores.
    placeInScoring_.assign(static_cast<std::size_t>(squares()), -1);
}

void Board::set(int index, Letter letter)
{
    if (!validIndex(index))
        return;
    Letter& cell = cells_[static_cast<std::size_t>(index)];
    if (cell == letter)
        return;
    if (cell == Letter::None)
        empty_.remove(index);
    else if (letter == Letter::None)
        empty_.insert(index);
    cell = letter;
    refreshAround(index, nullptr);
}

void Board::place(int index, Letter letter, std::vector<ScoringChange>& changes)
{
    cells_[static_cast<std::size_t>(index)] = letter;
    empty_.remove(index);
    refreshAround(index, &changes);
}

void Board::takeBack(int index, const ScoringChange* changes, const ScoringChange* changesEnd)
{
    cells_[static_cast<std::size_t>(index)] = Letter::None;
    empty_.insert(index);
    while (changesEnd != changes) {
        const ScoringChange& change = *--changesEnd;
        if (change.place < 0) { // it was added at the end, so it is the last one now
            scoring_.pop_back();
            placeInScoring_[static_cast<std::size_t>(change.square)] = -1;
            continue;
        }
        // It left `place`, and the square that was last then moved in there (unless it was last).
        const auto place = static_cast<std::size_t>(change.place);
        if (place < scoring_.size()) {
            const int moved = scoring_[place];
            placeInScoring_[static_cast<std::size_t>(moved)] = static_cast<int>(scoring_.size());
            scoring_.push_back(moved);
            scoring_[place] = change.square;
        } else {
            scoring_.push_back(change.square);
        }
        placeInScoring_[static_cast<std::size_t>(change.square)] = change.place;
    }
}

// Whether a square scores depends on itself and on the squares one and two steps away in each
// of the eight directions (an S needs O then S beyond it, an O an S on either side), so a change
// here can only affect those seventeen squares.
void Board::refreshAround(int index, std::vector<ScoringChange>* changes)
{
    const int row = rowOf(index), col = colOf(index);
    refreshScoring(row, col, changes);
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            if (dr == 0 && dc == 0)
                continue;
            for (int steps = 1; steps <= 2; ++steps)
                if (onBoard(row + steps * dr, col + steps * dc))
                    refreshScoring(row + steps * dr, col + steps * dc, changes);
        }
}

void Board::refreshScoring(int row, int col, std::vector<ScoringChange>* changes)
{
    const int index = this->index(row, col);
    const bool scoresNow = at(index) == Letter::None && MatchFinder::eitherLetterScores(*this, row, col);
    int& place = placeInScoring_[static_cast<std::size_t>(index)];
    if (scoresNow == (place >= 0))
        return;
    if (changes != nullptr)
        changes->push_back({index, scoresNow ? -1 : place});
    if (scoresNow) {
        place = static_cast<int>(scoring_.size());
        scoring_.push_back(index);
        return;
    }
    // Order does not matter: the last one fills the gap.
    const int moved = scoring_.back();
    scoring_[static_cast<std::size_t>(place)] = moved;
    placeInScoring_[static_cast<std::size_t>(moved)] = place;
    scoring_.pop_back();
    place = -1;
}

} // namespace avix
