// A set of square numbers in reading order: the k-th member, a square's rank, insertion and removal in O(log n).
#pragma once

#include <cstdint>
#include <vector>

namespace avix {

// One bit per square in 64-square words, and a Fenwick tree of the words' member counts:
// finding the k-th member walks the tree (branch-free, a power-of-two size) to its word and
// then counts bits inside that word. The board keeps its empty squares in one, and the computer
// searches a copy of it, which costs a few kilobytes even on the largest board.
class CandidateSet {
public:
    CandidateSet() = default;
    // Squares 0 to squares - 1, every one of them a member, in O(squares / 64).
    explicit CandidateSet(int squares);

    int size() const { return size_; }
    bool contains(int square) const { return (words_[static_cast<std::size_t>(square >> 6)] >> (square & 63)) & 1u; }
    // The square number of the k-th member (0-based, reading order), 0 <= k < size().
    int at(int k) const;
    // How many members come before `square` in reading order; for a member, the k that at() takes.
    int rankOf(int square) const;

    // Adds a square that is not a member.
    void insert(int square);
    // Removes a square that is a member.
    void remove(int square);

private:
    void addToWordCount(int word, int change);

    std::vector<std::uint64_t> words_;
    std::vector<int> tree_; // 1-based over the words, padded to a power of two with empty words
    int treeSize_ = 0;
    int size_ = 0;
};

} // namespace avix
