// A slow, strong reference to measure the Expert against: plain UCT over single placements (UCB1
// with c = sqrt 2 on the mover's chance of winning the game, a draw half a win), each playout
// placing at random to the end, the most visited move played. A placement that scores keeps the
// turn, so a node's player is whoever is on turn there, not who moved two plies before.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/Random.h"
#include "rules/Position.h"
#include "players/SearchDice.h"
#include "tournament/PlainBoard.h"

namespace avix::tournament {

class SlowUct {
public:
    // Boards with more squares than this are refused: moves are kept in 16 bits.
    static constexpr int kMostSquares = 16000;

    explicit SlowUct(long long playouts) : playouts_(playouts) {}

    // The most visited move after the playouts; a square of -1 when the board is full.
    Move choose(const Position& position, Random& random);

private:
    struct Node {
        std::uint16_t move = 0; // square * 2 + (O ? 1 : 0), the move that led here
        std::uint8_t mover = 0; // who moved into this node (0 or 1)
        int visits = 0;
        double reward = 0; // for the player who moved into this node
        std::vector<int> children;
        std::vector<std::uint16_t> untried;
        bool opened = false;
    };

    void openNode(int node);
    int select(int node) const;
    void play(std::uint16_t move);
    double playout(int forPlayer);

    long long playouts_;
    SearchDice dice_;
    std::vector<Node> nodes_;
    // The state being walked: the letters, the empty cells (with each one's place), the turn, the scores.
    std::optional<PlainBoard> board_;
    std::vector<int> empty_, place_;
    std::vector<std::pair<int, int>> undo_;
    int mover_ = 0;
    int score_[2] = {0, 0};
};

} // namespace avix::tournament
