// Applying and undoing moves on a position, with the board's lists brought back exactly.
#include "rules/Position.h"

#include <utility>

namespace avix {

namespace {

Player otherPlayer(Player p) { return p == Player::One ? Player::Two : Player::One; }

} // namespace

// A game makes one move per square: room for all of them at once, so that no move of a game
// waits for the lists to grow.
Position::Position(int rows, int cols) : board_(rows, cols)
{
    history_.reserve(static_cast<std::size_t>(board_.squares()));
    changes_.reserve(static_cast<std::size_t>(board_.squares()) * 4);
}

Position::Position(Board board, int score1, int score2, Player toMove)
    : board_(std::move(board))
    , score1_(score1)
    , score2_(score2)
    , toMove_(toMove)
{
}

MatchSet Position::matchesOf(Move move) const
{
    return legal(move) ? MatchFinder::find(board_, move.square, move.letter) : MatchSet{};
}

MoveResult Position::apply(Move move)
{
    MoveResult result;
    if (!legal(move))
        return result;
    // The lines are found before the letter goes down: the search never looks at the square itself.
    result.matches = MatchFinder::find(board_, move.square, move.letter);
    history_.push_back({move.square, static_cast<std::int32_t>(changes_.size()), static_cast<std::uint8_t>(move.letter),
                        static_cast<std::uint8_t>(result.matches.count), static_cast<std::uint8_t>(toMove_)});
    board_.place(move.square, move.letter, changes_);
    result.placed = true;
    result.movesAgain = result.matches.count > 0;
    (toMove_ == Player::One ? score1_ : score2_) += result.matches.count;
    if (!result.movesAgain)
        toMove_ = otherPlayer(toMove_);
    result.boardFull = board_.full();
    return result;
}

bool Position::undo()
{
    if (history_.empty())
        return false;
    const Undo last = history_.back();
    history_.pop_back();
    const ScoringChange* changes = changes_.data();
    board_.takeBack(last.square, changes + last.changesStart, changes + changes_.size());
    changes_.resize(static_cast<std::size_t>(last.changesStart));
    toMove_ = static_cast<Player>(last.player);
    (toMove_ == Player::One ? score1_ : score2_) -= last.lines;
    return true;
}

Move Position::lastMove() const
{
    if (history_.empty())
        return {};
    return {history_.back().square, static_cast<Letter>(history_.back().letter)};
}

void Position::forgetMoves()
{
    history_.clear();
    changes_.clear();
}

} // namespace avix
