// Choosing the moves of a turn for the Expert's searches, judging quiet positions, and playouts.
#include "players/TurnMoves.h"

#include <algorithm>

namespace avix {

namespace {

using Cell = PlanGrid::Cell;

constexpr int kMatch = TurnMoves::kMatch;
// Worth of making the opponent play the first unsafe move, while safe moves remain.
constexpr int kControl = 6;
// A turn weighs this many of the sacrifices with the fewest gaps by the chains they open, and
// searches the best few of them.
constexpr int kSacrificesMeasured = 64;
// Where the search stops, the cheapest sacrifice is looked for among fewer.
constexpr int kSacrificesJudged = 16;
// A playout opens the smallest chain of this many sacrifices with the fewest gaps.
constexpr int kSacrificesPlayedOut = 4;
constexpr int kSacrificesSearched = 3;
// With this few safe squares left, a sacrifice that hands the parity over is worth a look too.
constexpr std::size_t kFewSafe = 8;
// How many safe moves a playout draws, looking for one that keeps the parity.
constexpr int kParityAttempts = 3;

} // namespace

// Taking order decides which match comes last: keep for last a square where a letter that
// makes no match also leaves no gap, so that declining it stays possible.
Cell TurnMoves::cellToTakeFirst() const
{
    const auto& scoring = grid_.scoringCells();
    for (Cell c : scoring) {
        bool cleanDecline = false;
        for (Letter letter : {Letter::S, Letter::O})
            cleanDecline |= grid_.matchesOf(c, letter) == 0 && grid_.threatsOf(c, letter) == 0;
        if (!cleanDecline)
            return c;
    }
    return scoring.back();
}

// The sacrifices with the fewest gaps, each weighed by the whole chain it opens, smallest first.
std::vector<TurnMoves::Weighed>& TurnMoves::measureSacrifices(int most)
{
    weighed_.clear();
    for (Cell c : grid_.unsafeCells())
        for (Letter letter : {Letter::S, Letter::O})
            weighed_.push_back({{c, letter}, grid_.threatsOf(c, letter)});
    const auto measured = std::min<std::size_t>(weighed_.size(), static_cast<std::size_t>(most));
    std::partial_sort(weighed_.begin(), weighed_.begin() + static_cast<std::ptrdiff_t>(measured), weighed_.end(),
                      [](const Weighed& a, const Weighed& b) { return a.weight < b.weight; });
    weighed_.resize(measured);
    for (Weighed& w : weighed_)
        w.weight = grid_.chainOpenedBy(w.move.cell, w.move.letter);
    std::stable_sort(weighed_.begin(), weighed_.end(),
                     [](const Weighed& a, const Weighed& b) { return a.weight < b.weight; });
    return weighed_;
}

int TurnMoves::smallestChain(int measured) { return measureSacrifices(measured).front().weight; }

void TurnMoves::addSacrifices(std::vector<GridMove>& out, int count)
{
    const std::vector<Weighed>& weighed = measureSacrifices(kSacrificesMeasured);
    for (std::size_t k = 0; k < weighed.size() && k < static_cast<std::size_t>(count); ++k)
        out.push_back(weighed[k].move);
}

void TurnMoves::addEveryMove(std::vector<GridMove>& out)
{
    weighed_.clear();
    for (const auto* cells : {&grid_.scoringCells(), &grid_.safeCells(), &grid_.unsafeCells()})
        for (Cell c : *cells)
            for (Letter letter : {Letter::S, Letter::O})
                weighed_.push_back({{c, letter}, grid_.threatsOf(c, letter) - 16 * grid_.matchesOf(c, letter)});
    std::stable_sort(weighed_.begin(), weighed_.end(),
                     [](const Weighed& a, const Weighed& b) { return a.weight < b.weight; });
    for (const Weighed& w : weighed_)
        out.push_back(w.move);
}

bool TurnMoves::generate(int depth, std::vector<GridMove>& out, std::size_t safeLimit, SearchDice* shuffle)
{
    out.clear();
    const auto& scoring = grid_.scoringCells();
    if (depth > 0 && grid_.emptyCount() <= kEveryMove) {
        addEveryMove(out);
        return true;
    }
    if (!scoring.empty()) {
        // Matches are taken whatever else happens; only the last one can be worth declining.
        if (scoring.size() >= 2) {
            const Cell c = cellToTakeFirst();
            out.push_back({c, grid_.bestScoringLetter(c)});
            return false;
        }
        const Cell c = scoring.front();
        out.push_back({c, grid_.bestScoringLetter(c)});
        // Declining: the other letter on the square, as long as it leaves no gap of its own.
        if (depth > 0)
            for (Letter letter : {Letter::S, Letter::O})
                if (grid_.matchesOf(c, letter) == 0 && grid_.threatsOf(c, letter) == 0)
                    out.push_back({c, letter});
        return false;
    }
    if (depth == 0)
        return false;
    const auto& safe = grid_.safeCells();
    if (shuffle) {
        // A random sample of the safe squares, so that games differ: drawn one by one, which
        // stays cheap on a very large board.
        sampled_.assign(safe.begin(), safe.end());
        const std::size_t n = sampled_.size();
        for (std::size_t k = 0; k < n && out.size() < safeLimit; ++k) {
            std::swap(sampled_[k], sampled_[k + static_cast<std::size_t>(shuffle->below(static_cast<int>(n - k)))]);
            const Cell c = sampled_[k];
            const bool sFirst = shuffle->roll() & 1;
            for (Letter letter : {sFirst ? Letter::S : Letter::O, sFirst ? Letter::O : Letter::S})
                if (grid_.threatsOf(c, letter) == 0)
                    out.push_back({c, letter});
        }
    } else {
        for (Cell c : safe) {
            for (Letter letter : {Letter::S, Letter::O})
                if (grid_.threatsOf(c, letter) == 0)
                    out.push_back({c, letter});
            if (out.size() >= safeLimit)
                break;
        }
    }
    // Safe moves that leave the opponent an even number of safe squares first.
    std::stable_partition(out.begin(), out.end(), [this](const GridMove& m) {
        grid_.play(m.cell, m.letter);
        const bool even = grid_.safeCells().size() % 2 == 0;
        grid_.undo();
        return even;
    });
    if (safe.empty())
        addSacrifices(out, kSacrificesSearched);
    else if (safe.size() <= kFewSafe)
        addSacrifices(out, 1);
    return false;
}

int TurnMoves::judge()
{
    const auto safe = grid_.safeCells().size();
    if (safe > 0)
        return safe % 2 == 1 ? kControl : -kControl;
    if (grid_.unsafeCells().empty())
        return 0;
    return -smallestChain(kSacrificesJudged) * kMatch - kControl;
}

// A playout's safe move: of a few drawn at random, the first that leaves the opponent an even
// number of safe squares (so that the opponent runs out first), else the last one drawn.
void TurnMoves::playSafeForParity(SearchDice& dice)
{
    for (int attempt = 0; attempt < kParityAttempts; ++attempt) {
        const auto& safe = grid_.safeCells();
        const Cell c = safe[static_cast<std::size_t>(dice.below(static_cast<int>(safe.size())))];
        const bool both = grid_.threatsOf(c, Letter::S) == 0 && grid_.threatsOf(c, Letter::O) == 0;
        grid_.play(c, both ? (dice.roll() & 1 ? Letter::S : Letter::O) : grid_.safeLetter(c));
        if (attempt == kParityAttempts - 1 || grid_.safeCells().size() % 2 == 0)
            return;
        grid_.undo();
    }
}

bool TurnMoves::playout(SearchDice& dice, SearchStop& stop, int& finalScore0, int& finalScore1)
{
    const int start = grid_.placementsMade();
    bool finished = true;
    while (grid_.emptyCount() > 0) {
        // On a very large board a single playout is long: the budget is looked at inside it too.
        if (stop.reached()) {
            finished = false;
            break;
        }
        if (!grid_.scoringCells().empty()) {
            const Cell c = grid_.scoringCells().back();
            grid_.play(c, grid_.bestScoringLetter(c));
            continue;
        }
        if (!grid_.safeCells().empty()) {
            playSafeForParity(dice);
            continue;
        }
        const GridMove sacrifice = measureSacrifices(kSacrificesPlayedOut).front().move;
        grid_.play(sacrifice.cell, sacrifice.letter);
    }
    // A playout cut short ends the search: its letters stay, the grid being the search's own.
    if (!finished)
        return false;
    finalScore0 = grid_.scoreOf(0);
    finalScore1 = grid_.scoreOf(1);
    grid_.takeBack(grid_.placementsMade() - start);
    return true;
}

} // namespace avix
