// A game's record: its placements in order and a place among them, which undo and redo move.
#pragma once

#include <optional>
#include <vector>

#include "rules/Position.h"

namespace avix {

// One placement of the record: the letter on its square and who placed it.
struct PlacedMove {
    Move move;
    Player player = Player::One;
    bool operator==(const PlacedMove&) const = default;
};

// The record keeps the game's position, which the game owns and changes only through it: the
// position always stands at the place, the placements before it applied to the start, the ones
// after it kept for redo until a new placement drops them. Undo and redo go through the
// position's own exact apply and undo, so the board, its lists, the scores and the turn come
// back as they were.
class GameRecord {
public:
    GameRecord() = default;
    // A record of the game from `start` on: an empty board, or a position part-way through a
    // game (whose earlier moves are not in the record and are never taken back). Every change to
    // the game's position from then on goes through play, undo and redo, which are given it.
    explicit GameRecord(const Position& start);

    // The position the record starts from.
    const Position& start() const { return start_; }

    const std::vector<PlacedMove>& placements() const { return placements_; }
    int size() const { return static_cast<int>(placements_.size()); }
    int place() const { return place_; }
    // The placement just before the place (the one the last-move mark shows), if any.
    std::optional<PlacedMove> lastPlaced() const;

    // The lines the placements before the place completed, in the order they were drawn: line k
    // (0 <= k < lineCount()) with the player it scored for.
    int lineCount() const { return lineCountAt(place_); }
    FoundMatch line(int k) const { return lines_[static_cast<std::size_t>(k)]; }
    Player linePlayer(int k) const;
    // The lines completed by the placements before `place` (0 <= place <= size()).
    int lineCountAt(int place) const { return linesBefore_[static_cast<std::size_t>(place)]; }

    // Plays `move` for the player on turn at the place; the placements after the place are
    // dropped first. A move that is not legal changes nothing, and keeps them.
    MoveResult play(Position& position, Move move);

    bool canUndo() const { return place_ > 0; }
    bool canRedo() const { return place_ < size(); }
    // One placement back: the placement taken back, or nothing at the start.
    std::optional<PlacedMove> undo(Position& position);
    // One placement forward, played again as it was: what it did, or nothing at the end.
    std::optional<MoveResult> redo(Position& position);

    // Where one press of Undo or Redo takes the place. Between two people (`person` empty) that is
    // one placement. Against the computer, `person` is the side at the window: Undo goes back to
    // just before the person's last placement, taking the computer's answer with it, or to the
    // start when only the computer has placed since (its opening); Redo plays the next placement
    // and then every computer placement after it, up to the person's next.
    int undoPlace(std::optional<Player> person) const;
    int redoPlace(std::optional<Player> person) const;

private:
    Position start_;
    std::vector<PlacedMove> placements_;
    std::vector<int> linesBefore_{0}; // linesBefore_[i]: the lines of placements 0 to i - 1
    std::vector<FoundMatch> lines_;   // the lines of every placement in the record, in order
    int place_ = 0;
};

} // namespace avix
