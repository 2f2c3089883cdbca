// One tree a move, grown a playout at a time: select by UCB1, open one untried move, play out.
#include "tournament/SlowUct.h"

#include <cmath>

namespace avix::tournament {

namespace {

// UCB1's own constant, for rewards from 0 to 1.
const double kExplore = std::sqrt(2.0);

Letter letterOf(std::uint16_t move) { return move & 1 ? Letter::O : Letter::S; }

} // namespace

void SlowUct::play(std::uint16_t move)
{
    PlainBoard& b = *board_;
    const int square = move >> 1;
    const PlainBoard::Cell cell = b.cellOf(square);
    const int matches = b.matchesOf(cell, letterOf(move));
    b.put(cell, letterOf(move));
    // Out of the empty list: the last one takes its place.
    const int at = place_[static_cast<std::size_t>(cell)];
    const int last = empty_.back();
    empty_[static_cast<std::size_t>(at)] = last;
    place_[static_cast<std::size_t>(last)] = at;
    empty_.pop_back();
    undo_.push_back({cell, mover_ * 1000 + matches});
    score_[mover_] += matches;
    if (matches == 0)
        mover_ = 1 - mover_;
}

void SlowUct::openNode(int node)
{
    Node& n = nodes_[static_cast<std::size_t>(node)];
    n.opened = true;
    for (int cell : empty_) {
        const auto square = static_cast<std::uint16_t>(board_->squareOf(cell));
        n.untried.push_back(static_cast<std::uint16_t>(square * 2));
        n.untried.push_back(static_cast<std::uint16_t>(square * 2 + 1));
    }
}

int SlowUct::select(int node) const
{
    const Node& n = nodes_[static_cast<std::size_t>(node)];
    const double logVisits = std::log(static_cast<double>(n.visits));
    int best = n.children.front();
    double bestBound = -1;
    for (int c : n.children) {
        const Node& child = nodes_[static_cast<std::size_t>(c)];
        const double bound = child.reward / child.visits + kExplore * std::sqrt(logVisits / child.visits);
        if (bound > bestBound) {
            bestBound = bound;
            best = c;
        }
    }
    return best;
}

// To the end, every placement drawn at random among the empty squares and the two letters.
double SlowUct::playout(int forPlayer)
{
    const PlainBoard& b = *board_;
    while (!empty_.empty()) {
        const int cell = empty_[static_cast<std::size_t>(dice_.below(static_cast<int>(empty_.size())))];
        play(static_cast<std::uint16_t>(b.squareOf(cell) * 2 + (dice_.roll() & 1)));
    }
    const int lead = score_[forPlayer] - score_[1 - forPlayer];
    return lead > 0 ? 1.0 : lead < 0 ? 0.0 : 0.5;
}

Move SlowUct::choose(const Position& position, Random& random)
{
    if (position.full() || position.squares() > kMostSquares)
        return {};
    dice_ = SearchDice((static_cast<std::uint64_t>(random.next() * 16777216.0f) << 24) + 12345);
    board_.emplace(position);
    PlainBoard& b = *board_;
    place_.assign(static_cast<std::size_t>(b.cellOf(position.squares() - 1) + 1), -1);
    std::vector<int> rootEmpty;
    for (int s = 0; s < position.squares(); ++s)
        if (position.at(s) == Letter::None)
            rootEmpty.push_back(b.cellOf(s));
    // Player 0 is the one on turn; a game is won or lost on the whole score, not on the matches
    // still to come.
    const Player mover = position.toMove();
    const int moverScore = position.score(mover);
    const int otherScore = position.score(mover == Player::One ? Player::Two : Player::One);
    nodes_.assign(1, Node{});
    nodes_[0].mover = 1; // the root's player is 0: the root "was entered" by the other
    for (long long p = 0; p < playouts_; ++p) {
        empty_ = rootEmpty;
        for (std::size_t k = 0; k < empty_.size(); ++k)
            place_[static_cast<std::size_t>(empty_[k])] = static_cast<int>(k);
        mover_ = 0;
        score_[0] = moverScore;
        score_[1] = otherScore;
        undo_.clear();
        std::vector<int> path{0};
        int node = 0;
        // Down the tree while every move of a node has been tried.
        for (;;) {
            Node& n = nodes_[static_cast<std::size_t>(node)];
            if (!n.opened)
                openNode(node);
            if (nodes_[static_cast<std::size_t>(node)].untried.empty()
                && !nodes_[static_cast<std::size_t>(node)].children.empty()) {
                node = select(node);
                play(nodes_[static_cast<std::size_t>(node)].move);
                path.push_back(node);
                continue;
            }
            break;
        }
        Node& leaf = nodes_[static_cast<std::size_t>(node)];
        if (!leaf.untried.empty()) {
            const auto k = static_cast<std::size_t>(dice_.below(static_cast<int>(leaf.untried.size())));
            const std::uint16_t move = leaf.untried[k];
            leaf.untried[k] = leaf.untried.back();
            leaf.untried.pop_back();
            Node child;
            child.move = move;
            child.mover = static_cast<std::uint8_t>(mover_);
            nodes_.push_back(std::move(child));
            const int index = static_cast<int>(nodes_.size()) - 1;
            nodes_[static_cast<std::size_t>(node)].children.push_back(index);
            play(move);
            path.push_back(index);
        }
        const double won0 = playout(0);
        for (int n : path) {
            Node& x = nodes_[static_cast<std::size_t>(n)];
            ++x.visits;
            x.reward += x.mover == 0 ? won0 : 1.0 - won0;
        }
        for (const auto& u : undo_)
            b.clear(u.first);
    }
    int best = -1;
    for (int c : nodes_[0].children)
        if (best < 0 || nodes_[static_cast<std::size_t>(c)].visits > nodes_[static_cast<std::size_t>(best)].visits)
            best = c;
    const std::uint16_t move = nodes_[static_cast<std::size_t>(best)].move;
    return {move >> 1, letterOf(move)};
}

} // namespace avix::tournament
