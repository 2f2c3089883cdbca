// The computer's untried empty squares in reading order, with the k-th found and removed in O(log n).
#pragma once

#include <cstdint>
#include <vector>

#include "game/Board.h"

namespace avix {

// One bit per square in 64-square words, and a Fenwick tree of the words' candidate counts:
// finding the k-th candidate walks the tree (branch-free, a power-of-two size) to its word and
// then counts bits inside that word.
class CandidateSet {
public:
    // Every empty square of the board, in O(squares); the storage is kept between calls.
    void reset(const Board& board);

    int size() const { return size_; }
    // The square number of the k-th remaining candidate (0-based, reading order), 0 <= k < size().
    int at(int k) const;
    // Removes a square that is a candidate.
    void remove(int square);

private:
    std::vector<std::uint64_t> words_;
    std::vector<int> tree_; // 1-based over the words, padded to a power of two with empty words
    int treeSize_ = 0;
    int size_ = 0;
};

} // namespace avix
