// The computer's choice of square and letter: greedy, no look-ahead, giving up by level.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "rules/CandidateSet.h"
#include "players/Contestant.h"
#include "rules/GameTypes.h"

namespace avix {

class Random;

class ComputerPlayer final : public Contestant {
public:
    // Int(n x r) in single precision: a position among n candidates (kept below n).
    static int pickPosition(int n, float r);
    // The give-up test before every trial: Int(difficulty x r) is not 0.
    static bool givesUp(int difficulty, float r);
    // The letter of a placement that found no match: S when Int(2 x r) = 1, else O.
    static Letter randomLetter(float r);

    bool isComputer() const override { return true; }

    // Tries untried empty squares in random order, S before O on each (a give-up draw before
    // each letter), and takes the first trial that completes a line; after giving up, or when
    // nothing scores, a random letter goes on the square tried last. Nothing when no square is
    // empty. The position is only read.
    TurnChoice chooseMove(const Position& position, Level level, Random& random) override;

    // Up to this many scoring squares, a search at High follows them alone rather than trying
    // square after square: following costs a step per scoring square and pick, a trial several
    // times that, and the more scoring squares there are the sooner a trial finds one.
    static constexpr int kMostScoringSquaresFollowed = 256;

private:
    // A position in the list of candidates: 16 bits hold any board a screen gives (a larger
    // board takes the plain search) and let the compiler step through twice as many at once.
    using ListPlace = std::int16_t;
    static constexpr ListPlace kGone = -1;
    static constexpr std::size_t kLanes = 8; // 16 bytes of positions, a block leaveList takes at once

    TurnChoice searchByTrials(const Position& position, int difficulty, Random& random);
    TurnChoice searchFollowingScoringSquares(const Position& position, Random& random);
    void followScoringSquares(const std::vector<int>& scoring, const CandidateSet& empty);
    int leaveList(int picked);
    void unfollow(int followed);
    int lastTriedPosition() const;

    CandidateSet candidates_;           // the untried squares; its storage is reused from move to move
    std::vector<int> followedSquares_;  // the scoring squares not tried yet
    std::vector<ListPlace> followedAt_; // their positions in the shrinking list, padded with kGone
    std::vector<int> picks_;            // every position picked, in order
};

} // namespace avix
