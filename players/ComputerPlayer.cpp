// The computer player's search, with a shortcut at level 1 that draws and chooses exactly alike.
#include "players/ComputerPlayer.h"

#include <algorithm>
#include <limits>

#include "rules/MatchFinder.h"
#include "core/Random.h"

namespace avix {

namespace {

enum class Trial { Scored, GaveUp, NothingScored };

struct TrialResult {
    Trial outcome;
    Letter letter; // the letter that scored
};

// S and then O on `index`, each after its give-up draw.
TrialResult tryBothLetters(const Board& board, int index, int difficulty, Random& random)
{
    for (Letter letter : {Letter::S, Letter::O}) {
        if (ComputerPlayer::givesUp(difficulty, random.next()))
            return {Trial::GaveUp, letter};
        if (MatchFinder::any(board, index, letter))
            return {Trial::Scored, letter};
    }
    return {Trial::NothingScored, Letter::None};
}

} // namespace

int ComputerPlayer::pickPosition(int n, float r)
{
    const int p = static_cast<int>(static_cast<float>(n) * r);
    return std::clamp(p, 0, n - 1);
}

bool ComputerPlayer::givesUp(int difficulty, float r)
{
    return static_cast<int>(static_cast<float>(difficulty) * r) != 0;
}

Letter ComputerPlayer::randomLetter(float r) { return static_cast<int>(2.0f * r) == 1 ? Letter::S : Letter::O; }

TurnChoice ComputerPlayer::chooseMove(const Position& position, Level level, Random& random)
{
    const int difficulty = numberOf(level);
    if (position.full())
        return {};
    // High (number 1) never gives up (Int(1 x r) is 0 for every r below 1), which is what lets the
    // shortcut know the outcome of every trial without making it.
    const bool fewScoring = static_cast<int>(position.scoringSquares().size()) <= kMostScoringSquaresFollowed;
    const bool placesFit = position.emptyCount() <= std::numeric_limits<ListPlace>::max();
    if (difficulty == 1 && fewScoring && placesFit)
        return searchFollowingScoringSquares(position, random);
    return searchByTrials(position, difficulty, random);
}

// The search as the rules read: pick, try S and O, drop the square, until a match or a give-up.
// The untried squares are the position's empty squares until the first one is dropped: only then
// is the list copied, so a search that ends at its first square copies nothing.
TurnChoice ComputerPlayer::searchByTrials(const Position& position, int difficulty, Random& random)
{
    const CandidateSet* untried = &position.emptySquares();
    for (;;) {
        const int index = untried->at(pickPosition(untried->size(), random.next()));
        const TrialResult trial = tryBothLetters(position.board(), index, difficulty, random);
        if (trial.outcome == Trial::Scored)
            return {{index, trial.letter}, true};
        if (trial.outcome == Trial::GaveUp || untried->size() == 1)
            return {{index, randomLetter(random.next())}, false};
        if (untried != &candidates_) {
            candidates_ = *untried;
            untried = &candidates_;
        }
        candidates_.remove(index);
    }
}

// The same draws in the same order and the same choice as searchByTrials at level 1, without
// trying squares that cannot score: such a trial only draws its two give-up values (which
// cannot matter here) and finds nothing, asking for no sound, so no other draw comes between.
// What has to be followed is only where each scoring square stands in the shrinking list; the
// first pick that lands on one makes the real trials. When none is left to land on, every
// square gets tried, and the one tried last is worked out from the picks afterwards.
TurnChoice ComputerPlayer::searchFollowingScoringSquares(const Position& position, Random& random)
{
    const CandidateSet& empty = position.emptySquares();
    followScoringSquares(position.scoringSquares(), empty);
    const int squares = empty.size();
    picks_.resize(static_cast<std::size_t>(squares));
    for (int n = squares; n > 0; --n) {
        const int picked = pickPosition(n, random.next());
        picks_[static_cast<std::size_t>(squares - n)] = picked;
        const int followed = followedSquares_.empty() ? -1 : leaveList(picked);
        if (followed < 0) {
            random.skip(2);
            continue;
        }
        const int square = followedSquares_[static_cast<std::size_t>(followed)];
        const TrialResult trial = tryBothLetters(position.board(), square, 1, random);
        if (trial.outcome == Trial::Scored)
            return {{square, trial.letter}, true};
        unfollow(followed); // not reached while the board's scoring squares are right
    }
    const Letter letter = randomLetter(random.next());
    return {{empty.at(lastTriedPosition()), letter}, false};
}

void ComputerPlayer::followScoringSquares(const std::vector<int>& scoring, const CandidateSet& empty)
{
    followedSquares_ = scoring;
    followedAt_.clear();
    for (int square : scoring)
        followedAt_.push_back(static_cast<ListPlace>(empty.rankOf(square)));
    // Padding that no pick matches and no pick moves, so leaveList needs no loop for the rest.
    followedAt_.resize((followedAt_.size() + kLanes - 1) / kLanes * kLanes, kGone);
}

// The square at `picked` leaves the list: a followed square standing there is marked as gone
// and its place among the followed returned, else -1; every followed square after it moves up
// one place. No branches, so that the compiler steps through a block of positions at once; inline,
// being the step of every pick.
inline int ComputerPlayer::leaveList(int picked)
{
    const auto pick = static_cast<ListPlace>(picked);
    ListPlace* places = followedAt_.data();
    const std::size_t count = followedAt_.size();
    ListPlace hits = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const ListPlace place = places[i];
        hits |= static_cast<ListPlace>(place == pick);
        places[i] = place == pick ? kGone : static_cast<ListPlace>(place - (place > pick));
    }
    if (hits == 0)
        return -1;
    const auto followed = followedAt_.begin() + static_cast<std::ptrdiff_t>(followedSquares_.size());
    return static_cast<int>(std::find(followedAt_.begin(), followed, kGone) - followedAt_.begin());
}

// The last followed square takes the place, and its old slot becomes padding.
void ComputerPlayer::unfollow(int followed)
{
    const auto place = static_cast<std::size_t>(followed);
    const std::size_t last = followedSquares_.size() - 1;
    followedSquares_[place] = followedSquares_[last];
    followedSquares_.pop_back();
    followedAt_[place] = followedAt_[last];
    followedAt_[last] = kGone;
}

// Where the square tried last stood in the first list. It was the only one left for the last
// pick, at position 0; going back one pick, a square at or after the position then picked had
// stood one place further on.
int ComputerPlayer::lastTriedPosition() const
{
    // Unsigned, so that the step compiles to a compare and an add-with-carry: this walk is one
    // long chain of dependent steps, one per square of the board in the searches that try them all.
    unsigned position = 0;
    for (auto k = picks_.size() - 1; k-- > 0;)
        position += position >= static_cast<unsigned>(picks_[k]);
    return static_cast<int>(position);
}

} // namespace avix
