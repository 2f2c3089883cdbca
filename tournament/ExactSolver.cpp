// The exact solver's search: matches tried first, then the table's best move, then the rest.
#include "tournament/ExactSolver.h"

#include <algorithm>
#include <array>

namespace avix::tournament {

namespace {

constexpr int kTableBits = 24;
constexpr int kInfinity = 127;

} // namespace

ExactSolver::Table::Table() : slots_(std::size_t{1} << kTableBits) {}

std::uint64_t ExactSolver::Entry::packed() const
{
    return std::uint64_t{key} << 32 | std::uint64_t{static_cast<std::uint8_t>(lower)} << 24
           | std::uint64_t{static_cast<std::uint8_t>(upper)} << 16 | std::uint64_t{best} << 8 | bestLetter;
}

ExactSolver::Entry ExactSolver::Entry::unpacked(std::uint64_t bits)
{
    Entry e;
    e.key = static_cast<std::uint32_t>(bits >> 32);
    if (e.key == 0)
        return Entry{};
    e.lower = static_cast<std::int8_t>(bits >> 24 & 0xFF);
    e.upper = static_cast<std::int8_t>(bits >> 16 & 0xFF);
    e.best = static_cast<std::uint8_t>(bits >> 8 & 0xFF);
    e.bestLetter = static_cast<std::uint8_t>(bits & 0xFF);
    return e;
}

ExactSolver::ExactSolver(int rows, int cols, Table& table)
    : squares_(std::min(rows * cols, kMostSquares))
    , board_(Position(rows, cols))
    , table_(table)
{
    std::uint32_t p = 1;
    for (int s = 0; s < squares_; ++s, p *= 3)
        power_.push_back(p);
    for (int s = 0; s < squares_; ++s)
        cells_.push_back(board_.cellOf(s));
    // On the empty board every line is open; each is counted once from each of its three squares.
    for (int s = 0; s < squares_; ++s)
        lines_ += board_.openLinesThrough(cells_[static_cast<std::size_t>(s)]);
    lines_ /= 3;
    symmetries_ = rows == cols ? 8 : 4;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols && r * cols + c < squares_; ++c) {
            const int images[8][2] = {{r, c}, {r, cols - 1 - c}, {rows - 1 - r, c}, {rows - 1 - r, cols - 1 - c},
                                      {c, r}, {cols - 1 - c, r}, {c, rows - 1 - r}, {cols - 1 - c, rows - 1 - r}};
            for (int k = 0; k < symmetries_; ++k) {
                const int image = images[k][0] * cols + images[k][1];
                to_[static_cast<std::size_t>(k)][static_cast<std::size_t>(r * cols + c)] = static_cast<std::uint8_t>(
                    image);
                from_[static_cast<std::size_t>(k)][static_cast<std::size_t>(image)] = static_cast<std::uint8_t>(r * cols
                                                                                                                + c);
            }
        }
}

std::uint32_t ExactSolver::canonical(int& which) const
{
    which = 0;
    for (int k = 1; k < symmetries_; ++k)
        if (codes_[static_cast<std::size_t>(k)] < codes_[static_cast<std::size_t>(which)])
            which = k;
    return codes_[static_cast<std::size_t>(which)];
}

// Whether a letter there leaves the opponent a match: an empty square within two steps that
// then completes a line.
bool ExactSolver::handsOver(PlainBoard::Cell cell, Letter letter)
{
    board_.put(cell, letter);
    bool gives = false;
    for (int d : board_.neighbourSteps()) {
        const PlainBoard::Cell near = cell + d;
        if (board_.at(near) == Letter::None
            && (board_.matchesOf(near, Letter::S) > 0 || board_.matchesOf(near, Letter::O) > 0)) {
            gives = true;
            break;
        }
    }
    board_.clear(cell);
    return gives;
}

void ExactSolver::load(const Position& position)
{
    codes_.fill(0);
    empty_ = squares_;
    open_ = lines_;
    for (int s = 0; s < squares_; ++s)
        board_.clear(cells_[static_cast<std::size_t>(s)]);
    for (int s = 0; s < squares_; ++s)
        if (position.at(s) != Letter::None)
            place(s, position.at(s));
}

int ExactSolver::place(int square, Letter letter)
{
    const PlainBoard::Cell cell = cells_[static_cast<std::size_t>(square)];
    const int matches = board_.matchesOf(cell, letter);
    open_ -= board_.openLinesThrough(cell);
    board_.put(cell, letter);
    open_ += board_.openLinesThrough(cell);
    for (int k = 0; k < symmetries_; ++k)
        codes_[static_cast<std::size_t>(k)] +=
            power_[to_[static_cast<std::size_t>(k)][static_cast<std::size_t>(square)]]
            * static_cast<std::uint32_t>(letter);
    --empty_;
    return matches;
}

void ExactSolver::lift(int square, Letter letter)
{
    const PlainBoard::Cell cell = cells_[static_cast<std::size_t>(square)];
    open_ -= board_.openLinesThrough(cell);
    board_.clear(cell);
    open_ += board_.openLinesThrough(cell);
    for (int k = 0; k < symmetries_; ++k)
        codes_[static_cast<std::size_t>(k)] -=
            power_[to_[static_cast<std::size_t>(k)][static_cast<std::size_t>(square)]]
            * static_cast<std::uint32_t>(letter);
    ++empty_;
}

// The value of a placement for the player making it: a match keeps the turn, else it passes.
int ExactSolver::afterMove(int square, Letter letter, int alpha, int beta)
{
    const int matches = place(square, letter);
    const int value = matches > 0 ? matches + search(alpha - matches, beta - matches) : -search(-beta, -alpha);
    lift(square, letter);
    return value;
}

int ExactSolver::search(int alpha, int beta)
{
    if (empty_ == 0 || open_ == 0)
        return 0;
    // Whoever makes the rest of the matches, the lead changes by at most the lines still open.
    if (open_ <= alpha)
        return open_;
    if (-open_ >= beta)
        return -open_;
    int which = 0;
    const std::uint32_t code = canonical(which);
    const std::size_t slotAt = (code * 2654435761u) >> (32 - kTableBits);
    const Entry entry = Entry::unpacked(table_.load(slotAt));
    const bool known = entry.key == code + 1;
    if (known) {
        if (entry.lower >= beta || entry.lower == entry.upper)
            return entry.lower;
        if (entry.upper <= alpha)
            return entry.upper;
        alpha = std::max<int>(alpha, entry.lower);
        beta = std::min<int>(beta, entry.upper);
    }
    const int alphaWas = alpha, betaWas = beta;
    // Moves that complete a line first, then the table's best, then those that hand nothing
    // over, then the rest.
    std::array<std::pair<int, Letter>, 2 * kMostSquares> moves;
    std::size_t count = 0, scoring = 0, quiet = 0;
    for (int s = 0; s < squares_; ++s) {
        const PlainBoard::Cell cell = cells_[static_cast<std::size_t>(s)];
        if (board_.at(cell) != Letter::None)
            continue;
        for (Letter letter : {Letter::S, Letter::O}) {
            moves[count++] = {s, letter};
            if (board_.matchesOf(cell, letter) > 0) {
                std::swap(moves[count - 1], moves[quiet]);
                std::swap(moves[quiet++], moves[scoring++]);
            } else if (!handsOver(cell, letter)) {
                std::swap(moves[count - 1], moves[quiet++]);
            }
        }
    }
    if (known && entry.best != 0xFF) {
        const std::pair<int, Letter> best{from_[static_cast<std::size_t>(which)][entry.best],
                                          static_cast<Letter>(entry.bestLetter)};
        const auto at = std::find(moves.begin() + static_cast<std::ptrdiff_t>(scoring),
                                  moves.begin() + static_cast<std::ptrdiff_t>(count), best);
        if (at != moves.begin() + static_cast<std::ptrdiff_t>(count))
            std::iter_swap(at, moves.begin() + static_cast<std::ptrdiff_t>(scoring));
    }
    int best = -kInfinity;
    std::pair<int, Letter> bestMove = moves[0];
    for (std::size_t k = 0; k < count; ++k) {
        const int value = afterMove(moves[k].first, moves[k].second, alpha, beta);
        if (value > best) {
            best = value;
            bestMove = moves[k];
        }
        alpha = std::max(alpha, value);
        if (alpha >= beta)
            break;
    }
    // The slot may have been taken over by a position searched below: start it afresh then.
    Entry slot = Entry::unpacked(table_.load(slotAt));
    if (slot.key != code + 1)
        slot = Entry{code + 1};
    if (best <= alphaWas)
        slot.upper = static_cast<std::int8_t>(best);
    else if (best >= betaWas)
        slot.lower = static_cast<std::int8_t>(best);
    else
        slot.lower = slot.upper = static_cast<std::int8_t>(best);
    slot.best = to_[static_cast<std::size_t>(which)][static_cast<std::size_t>(bestMove.first)];
    slot.bestLetter = static_cast<std::uint8_t>(bestMove.second);
    table_.store(slotAt, slot.packed());
    return best;
}

// Tests of one value at a time, each narrowing the bounds, until they meet: with the table
// kept between them this looks at far fewer positions than one search with a wide window.
int ExactSolver::value(const Position& position)
{
    load(position);
    int lower = -kInfinity, upper = kInfinity, guess = 0;
    while (lower < upper) {
        const int beta = guess == lower ? guess + 1 : guess;
        guess = search(beta - 1, beta);
        if (guess < beta)
            upper = guess;
        else
            lower = guess;
    }
    return lower;
}

Move ExactSolver::bestMove(const Position& position, Random& random)
{
    const int best = value(position);
    std::vector<Move> equal;
    for (int s = 0; s < squares_; ++s)
        if (position.at(s) == Letter::None)
            for (Letter letter : {Letter::S, Letter::O})
                if (afterMove(s, letter, best - 1, best) >= best)
                    equal.push_back({s, letter});
    if (equal.empty())
        return {};
    const auto pick = static_cast<std::size_t>(random.next() * static_cast<float>(equal.size()));
    return equal[std::min(pick, equal.size() - 1)];
}

} // namespace avix::tournament
