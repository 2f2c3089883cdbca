// What the Expert keeps while it ponders: the thread that thinks on the other side's time, and
// what each search found, by the exact position it searched.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "players/ExpertPlayer.h"
#include "players/TurnMoves.h"
#include "players/TurnTree.h"

namespace avix {

// A position searched while pondering (its letters, scores and player on turn, compared whole)
// and the tree search's root moves and tallies there; none when another search played there.
struct ExpertPlayer::Pondered {
    std::vector<Letter> letters;
    int score1 = 0, score2 = 0;
    Player toMove = Player::One;
    std::vector<GridMove> root;
    std::vector<TurnTree::Tally> tallies;

    static Pondered of(const Position& position);
    bool isFor(const Position& position) const;
};

struct ExpertPlayer::Ponder {
    std::mutex busy;    // held by the search under way: a move's or the pondering's
    std::mutex control; // held while the thread is started or stopped, from whichever thread asks
    std::thread thread;
    std::atomic<bool> cancel{false};
    std::atomic<bool> started{false};
    mutable std::mutex foundLock;
    std::vector<Pondered> found; // guarded by foundLock
};

} // namespace avix
