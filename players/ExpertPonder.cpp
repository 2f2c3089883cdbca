// The Expert's pondering: on the other side's time, the positions its likeliest replies lead to
// are searched one after another on the Expert's own threads, and what each search found is kept
// for the move there.
#include "players/ExpertPonder.h"

#include <algorithm>
#include <numeric>

#include "players/PlanGrid.h"
#include "players/SearchThreads.h"

namespace avix {

namespace {

// The replies searched while pondering, likeliest first, and the share of the time a move that
// the first look at the other side's own position takes to rank them.
constexpr std::size_t kPonderedReplies = 16;
constexpr int kRankingShare = 4;
// On the engine's very large boards the Expert keeps its grid from move to move, which pondering
// would read over; the window's boards are far smaller.
constexpr int kPonderedSquaresBelow = 100'000;

std::uint64_t seedOf(const Position& position)
{
    std::uint64_t seed = 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(position.emptyCount());
    for (int s = 0; s < position.squares(); ++s)
        seed = (seed ^ static_cast<std::uint64_t>(position.at(s))) * 0x100000001B3ull;
    return seed | 1;
}

} // namespace

ExpertPlayer::Pondered ExpertPlayer::Pondered::of(const Position& position)
{
    Pondered p;
    p.letters.resize(static_cast<std::size_t>(position.squares()));
    for (int s = 0; s < position.squares(); ++s)
        p.letters[static_cast<std::size_t>(s)] = position.at(s);
    p.score1 = position.score(Player::One);
    p.score2 = position.score(Player::Two);
    p.toMove = position.toMove();
    return p;
}

bool ExpertPlayer::Pondered::isFor(const Position& position) const
{
    if (static_cast<int>(letters.size()) != position.squares() || score1 != position.score(Player::One)
        || score2 != position.score(Player::Two) || toMove != position.toMove())
        return false;
    for (int s = 0; s < position.squares(); ++s)
        if (letters[static_cast<std::size_t>(s)] != position.at(s))
            return false;
    return true;
}

void ExpertPlayer::ponder(const Position& position)
{
    endPondering();
    if (!ponder_ || budget_.placements < kUnlimited || position.full() || position.squares() >= kPonderedSquaresBelow)
        return;
    const std::lock_guard<std::mutex> control(ponder_->control);
    if (ponder_->thread.joinable())
        return; // another thread started pondering meanwhile
    {
        const std::lock_guard<std::mutex> lock(ponder_->foundLock);
        ponder_->found.clear();
    }
    ponder_->started = false;
    ponder_->thread = std::thread([this, position] { ponderOn(position); });
}

void ExpertPlayer::stopPondering()
{
    if (ponder_)
        ponder_->cancel = true;
}

void ExpertPlayer::endPondering()
{
    if (!ponder_)
        return;
    const std::lock_guard<std::mutex> control(ponder_->control);
    if (ponder_->thread.joinable()) {
        ponder_->cancel = true;
        ponder_->thread.join();
    }
    ponder_->cancel = false;
}

void ExpertPlayer::finishPondering()
{
    if (!ponder_)
        return;
    const std::lock_guard<std::mutex> control(ponder_->control);
    if (ponder_->thread.joinable())
        ponder_->thread.join();
    ponder_->cancel = false;
}

bool ExpertPlayer::ponderingStarted() const { return ponder_ && ponder_->started; }

bool ExpertPlayer::hasPondered(const Position& position) const { return ponderedFor(position).has_value(); }

std::optional<ExpertPlayer::Pondered> ExpertPlayer::ponderedFor(const Position& position) const
{
    if (!ponder_)
        return std::nullopt;
    const std::lock_guard<std::mutex> lock(ponder_->foundLock);
    for (const Pondered& p : ponder_->found)
        if (p.isFor(position))
            return p;
    return std::nullopt;
}

// First a short look at the other side's own position, whose root tallies rank its replies; then
// each reply that hands the turn over, its position searched as a move there would be.
void ExpertPlayer::ponderOn(Position position)
{
    Ponder& state = *ponder_;
    const std::unique_lock<std::mutex> busy(state.busy, std::try_to_lock);
    if (!busy.owns_lock())
        return;
    SearchThreads::lowerThisThreadTo(searchNice_);
    const Report outerReport = report_;
    cancel_ = &state.cancel;
    state.started = true;
    const std::uint64_t seed = seedOf(position);
    Pondered own = Pondered::of(position);
    search(position, seed, Clock::now() + budget_.stop / kRankingShare, nullptr, &own);
    std::vector<Move> replies;
    if (!state.cancel) {
        PlanGrid grid(position.board(), 0, 0);
        std::vector<GridMove> moves = own.root;
        if (moves.empty()) {
            SearchDice dice(seed);
            TurnMoves(grid).generate(1, moves, kPonderedReplies, &dice);
        }
        std::vector<std::size_t> order(moves.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        if (own.tallies.size() == moves.size())
            std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
                return own.tallies[a].visits > own.tallies[b].visits;
            });
        for (std::size_t k : order)
            replies.push_back(grid.moveOf(moves[k].cell, moves[k].letter));
    }
    for (std::size_t k = 0; k < replies.size() && k < kPonderedReplies && !state.cancel; ++k) {
        Position next = position;
        if (!next.apply(replies[k]).placed || next.full() || next.toMove() == position.toMove())
            continue;
        Pondered found = Pondered::of(next);
        search(next, seed + k, Clock::now() + budget_.stop, nullptr, &found);
        if (state.cancel)
            break;
        const std::lock_guard<std::mutex> lock(state.foundLock);
        state.found.push_back(std::move(found));
    }
    report_ = outerReport;
}

} // namespace avix
