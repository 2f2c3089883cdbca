// The set of squares behind the board's empty squares and the computer's candidates.
#include "rules/CandidateSet.h"

#include <bit>

namespace avix {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;

// The position of the (j+1)-th set bit of x (j below the number of set bits), without a branch
// per bit: count the bits per byte, find the byte, then step through at most seven bits of it.
int selectBit(std::uint64_t x, int j)
{
    std::uint64_t counts = x - ((x >> 1) & 0x5555555555555555ull);
    counts = (counts & 0x3333333333333333ull) + ((counts >> 2) & 0x3333333333333333ull);
    counts = (counts + (counts >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    const std::uint64_t running = counts * kOnes; // byte i: the bits in bytes 0 to i
    // High bit of a byte set where the running count is at most j; those bytes come first.
    const std::uint64_t atMost = ((static_cast<std::uint64_t>(j) * kOnes | kHighs) - running) & kHighs;
    const int byte = static_cast<int>(((atMost >> 7) * kOnes) >> 56);
    const int before = static_cast<int>(((running << 8) >> (8 * byte)) & 0xFF);
    std::uint64_t bits = (x >> (8 * byte)) & 0xFF;
    for (int i = before; i < j; ++i)
        bits &= bits - 1;
    return 8 * byte + std::countr_zero(bits);
}

// The number of set bits. The baseline x86-64 has no instruction for it, and std::popcount then
// calls a library routine on every rank; counting in place is several times faster than the call.
int bitCount(std::uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * kOnes) >> 56);
}

} // namespace

CandidateSet::CandidateSet(int squares)
{
    if (squares < 1)
        return;
    const int wordCount = (squares + 63) / 64;
    words_.assign(static_cast<std::size_t>(wordCount), ~std::uint64_t{0});
    if (squares % 64 != 0)
        words_.back() = (std::uint64_t{1} << (squares % 64)) - 1;

    treeSize_ = static_cast<int>(std::bit_ceil(static_cast<unsigned>(wordCount)));
    tree_.assign(static_cast<std::size_t>(treeSize_) + 1, 0);
    for (int w = 0; w < wordCount; ++w)
        tree_[static_cast<std::size_t>(w) + 1] = bitCount(words_[static_cast<std::size_t>(w)]);
    // Linear build: every node hands its total on to its parent.
    for (int i = 1; i <= treeSize_; ++i) {
        const int parent = i + (i & -i);
        if (parent <= treeSize_)
            tree_[static_cast<std::size_t>(parent)] += tree_[static_cast<std::size_t>(i)];
    }
    size_ = squares;
}

int CandidateSet::at(int k) const
{
    // The word holding the k-th member: after the longest run of whole words holding at most k
    // members. The root (all words, more than k) is never skipped, so the walk starts below it.
    int pos = 0, remaining = k;
    for (int step = treeSize_ / 2; step > 0; step /= 2) {
        const int count = tree_[static_cast<std::size_t>(pos + step)];
        const bool skip = count <= remaining;
        pos += skip ? step : 0;
        remaining -= skip ? count : 0;
    }
    return pos * 64 + selectBit(words_[static_cast<std::size_t>(pos)], remaining);
}

int CandidateSet::rankOf(int square) const
{
    const int word = square >> 6;
    int before = 0;
    for (int i = word; i > 0; i -= i & -i)
        before += tree_[static_cast<std::size_t>(i)];
    const std::uint64_t lower = (std::uint64_t{1} << (square & 63)) - 1;
    return before + bitCount(words_[static_cast<std::size_t>(word)] & lower);
}

void CandidateSet::insert(int square)
{
    words_[static_cast<std::size_t>(square >> 6)] |= std::uint64_t{1} << (square & 63);
    addToWordCount(square >> 6, 1);
    ++size_;
}

void CandidateSet::remove(int square)
{
    words_[static_cast<std::size_t>(square >> 6)] &= ~(std::uint64_t{1} << (square & 63));
    addToWordCount(square >> 6, -1);
    --size_;
}

void CandidateSet::addToWordCount(int word, int change)
{
    for (int i = word + 1; i <= treeSize_; i += i & -i)
        tree_[static_cast<std::size_t>(i)] += change;
}

} // namespace avix
