// The set of squares behind the board's empty squares: k-th member, rank, insertion and removal.
#include <algorithm>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "rules/CandidateSet.h"

using namespace avix;

namespace {

// Every answer of the set against a plain sorted list of the same squares.
void expectSameAsList(const CandidateSet& set, const std::vector<int>& list, int squares)
{
    ASSERT_EQ(set.size(), static_cast<int>(list.size()));
    for (int k = 0; k < set.size(); ++k)
        ASSERT_EQ(set.at(k), list[static_cast<std::size_t>(k)]) << "k " << k;
    for (int square = 0; square < squares; ++square) {
        const auto below = std::lower_bound(list.begin(), list.end(), square);
        ASSERT_EQ(set.rankOf(square), below - list.begin()) << "square " << square;
        ASSERT_EQ(set.contains(square), below != list.end() && *below == square) << "square " << square;
    }
}

TEST(CandidateSet, AnswersLikeASortedListThroughRemovalsAndInsertions)
{
    // Sizes around whole 64-square words and a power-of-two count of words.
    std::mt19937 bits(3);
    for (int squares : {1, 2, 63, 64, 65, 127, 129, 1000, 4097}) {
        CandidateSet set(squares);
        std::vector<int> list(static_cast<std::size_t>(squares));
        for (int i = 0; i < squares; ++i)
            list[static_cast<std::size_t>(i)] = i;
        expectSameAsList(set, list, squares);
        for (int step = 0; step < 3 * squares; ++step) {
            const int square = static_cast<int>(bits() % static_cast<unsigned>(squares));
            const auto place = std::lower_bound(list.begin(), list.end(), square);
            if (place != list.end() && *place == square) {
                set.remove(square);
                list.erase(place);
            } else {
                set.insert(square);
                list.insert(place, square);
            }
        }
        expectSameAsList(set, list, squares);
    }
}

} // namespace
