// The small-board solver's search: matches first, then the table's best move, then the moves
// that hand nothing over, each position cut short when its open lines cannot change the result.
#include "players/SmallBoardSolver.h"

#include <algorithm>
#include <cstdlib>

namespace avix {

namespace {

constexpr int kInfinity = 127;
// A square's digit in the board's code: 0 empty, 1 S, 2 O, or this when it no longer counts.
constexpr std::uint64_t kNoLongerCounts = 3;
// The clock and the cancel are looked at once every this many positions.
constexpr long long kLookOutsideEvery = 1024;
constexpr std::size_t kSmallestTable = 256;

} // namespace

void SmallBoardSolver::Free::operator()(Entry* e) const { std::free(e); }

void SmallBoardSolver::allocate(int tableBits)
{
    mask_ = (std::uint64_t{1} << tableBits) - 1;
    // calloc: a large table comes as untouched zero pages, paid for only where it is used.
    table_.reset(static_cast<Entry*>(std::calloc(std::size_t{1} << tableBits, sizeof(Entry))));
    // Short of memory, a table of a page will do: it only makes the search longer.
    if (!table_) {
        mask_ = kSmallestTable - 1;
        table_.reset(static_cast<Entry*>(std::calloc(kSmallestTable, sizeof(Entry))));
    }
}

SmallBoardSolver::SmallBoardSolver(int rows, int cols, int tableBits)
    : rows_(rows)
    , cols_(cols)
    , squares_(rows * cols)
    , through_(static_cast<std::size_t>(rows * cols))
{
    allocate(tableBits);
    for (int s = 0; s < squares_; ++s)
        boardSquare_.push_back(s);
    const int steps[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            for (const auto& d : steps) {
                const int r2 = r + 2 * d[0], c2 = c + 2 * d[1];
                if (r2 >= 0 && r2 < rows && c2 >= 0 && c2 < cols)
                    addLine({{static_cast<std::uint8_t>(r * cols + c),
                              static_cast<std::uint8_t>((r + d[0]) * cols + c + d[1]),
                              static_cast<std::uint8_t>(r2 * cols + c2)},
                             3,
                             0},
                            1);
            }
    finishLines();
    symmetries_ = rows == cols ? 8 : 4;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int images[8][2] = {{r, c}, {r, cols - 1 - c}, {rows - 1 - r, c}, {rows - 1 - r, cols - 1 - c},
                                      {c, r}, {cols - 1 - c, r}, {c, rows - 1 - r}, {cols - 1 - c, rows - 1 - r}};
            for (int k = 0; k < symmetries_; ++k) {
                const auto image = static_cast<std::uint8_t>(images[k][0] * cols + images[k][1]);
                to_[static_cast<std::size_t>(k)][static_cast<std::size_t>(r * cols + c)] = image;
                from_[static_cast<std::size_t>(k)][image] = static_cast<std::uint8_t>(r * cols + c);
            }
        }
}

SmallBoardSolver::SmallBoardSolver(const PlanGrid& grid, int tableBits)
    : rows_(grid.rows())
    , cols_(grid.cols())
    , squares_(std::min(grid.emptyCount(), kMostSquares))
{
    allocate(tableBits);
    // The solver's squares: the empty ones in reading order.
    std::vector<int> local(static_cast<std::size_t>(rows_ * cols_), -1);
    for (int s = 0; s < rows_ * cols_ && static_cast<int>(boardSquare_.size()) < squares_; ++s)
        if (grid.at(grid.cellOf(s)) == Letter::None) {
            local[static_cast<std::size_t>(s)] = static_cast<int>(boardSquare_.size());
            boardSquare_.push_back(s);
        }
    squares_ = static_cast<int>(boardSquare_.size());
    outside_.resize(static_cast<std::size_t>(rows_ * cols_));
    for (int s = 0; s < rows_ * cols_; ++s)
        outside_[static_cast<std::size_t>(s)] = grid.at(grid.cellOf(s));
    through_.resize(static_cast<std::size_t>(squares_));
    // Every line through an empty square, once: from its first square, in each direction.
    const int steps[4][2] = {{0, 1}, {1, 0}, {1, 1}, {1, -1}};
    std::vector<std::pair<int, int>> seen;
    for (int square : boardSquare_)
        for (int d = 0; d < 4; ++d)
            for (int back = 0; back < 3; ++back) {
                const int r = square / cols_ - back * steps[d][0], c = square % cols_ - back * steps[d][1];
                const int r2 = r + 2 * steps[d][0], c2 = c + 2 * steps[d][1];
                if (r < 0 || r >= rows_ || c < 0 || c >= cols_ || r2 < 0 || r2 >= rows_ || c2 < 0 || c2 >= cols_)
                    continue;
                if (std::find(seen.begin(), seen.end(), std::pair{r * cols_ + c, d}) != seen.end())
                    continue;
                seen.emplace_back(r * cols_ + c, d);
                Line line{{}, 0, 0};
                int middle = -1;
                bool open = true;
                for (int k = 0; k < 3 && open; ++k) {
                    const int at = (r + k * steps[d][0]) * cols_ + c + k * steps[d][1];
                    const Letter letter = grid.at(grid.cellOf(at));
                    const Letter wanted = k == 1 ? Letter::O : Letter::S;
                    if (letter == Letter::None) {
                        middle = k == 1 ? line.count : middle;
                        line.squares[line.count++] = static_cast<std::uint8_t>(local[static_cast<std::size_t>(at)]);
                    } else {
                        open = letter == wanted;
                        line.right += open;
                    }
                }
                if (open)
                    addLine(line, middle);
            }
    finishLines();
    symmetries_ = 1;
    for (int s = 0; s < squares_; ++s)
        to_[0][static_cast<std::size_t>(s)] = from_[0][static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(s);
}

SmallBoardSolver::~SmallBoardSolver() = default;

// `middle` is the place among the line's squares of the one that wants an O, or -1.
void SmallBoardSolver::addLine(const Line& line, int middle)
{
    const auto index = static_cast<std::uint16_t>(lines_.size());
    lines_.push_back(line);
    for (int k = 0; k < line.count; ++k)
        through_[line.squares[static_cast<std::size_t>(k)]].push_back({index, k == middle});
}

void SmallBoardSolver::finishLines()
{
    correct_.assign(lines_.size(), 0);
    wrong_.assign(lines_.size(), 0);
    std::uint64_t p = 1;
    for (int s = 0; s < squares_; ++s, p *= 4)
        power_[static_cast<std::size_t>(s)] = p;
}

bool SmallBoardSolver::follows(const PlanGrid& grid) const
{
    if (grid.rows() != rows_ || grid.cols() != cols_)
        return false;
    for (std::size_t s = 0; s < outside_.size(); ++s)
        if (outside_[s] != Letter::None && grid.at(grid.cellOf(static_cast<int>(s))) != outside_[s])
            return false;
    int emptyAmong = 0;
    for (int s = 0; s < squares_; ++s)
        emptyAmong += grid.at(grid.cellOf(boardSquare_[static_cast<std::size_t>(s)])) == Letter::None;
    return emptyAmong == grid.emptyCount();
}

// False when the grid is not the solver's board or a position that follows from it.
bool SmallBoardSolver::load(const PlanGrid& grid)
{
    if (!follows(grid))
        return false;
    for (std::size_t line = 0; line < lines_.size(); ++line)
        correct_[line] = lines_[line].right;
    std::fill(wrong_.begin(), wrong_.end(), 0);
    letters_.fill(Letter::None);
    symbol_.fill(0);
    codes_.fill(0);
    open_ = static_cast<int>(lines_.size());
    empty_ = squares_;
    deadEmpty_ = 0;
    for (int s = 0; s < squares_; ++s) {
        live_[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(through_[static_cast<std::size_t>(s)].size());
        if (live_[static_cast<std::size_t>(s)] == 0) {
            ++deadEmpty_;
            setSymbol(s, kNoLongerCounts);
        }
    }
    for (int s = 0; s < squares_; ++s) {
        const Letter letter = grid.at(grid.cellOf(boardSquare_[static_cast<std::size_t>(s)]));
        if (letter != Letter::None)
            place(s, letter);
    }
    return true;
}

void SmallBoardSolver::setSymbol(int square, std::uint64_t symbol)
{
    const auto at = static_cast<std::size_t>(square);
    if (symbol_[at] == symbol)
        return;
    for (int k = 0; k < symmetries_; ++k)
        codes_[static_cast<std::size_t>(k)] += power_[to_[static_cast<std::size_t>(k)][at]] * (symbol - symbol_[at]);
    symbol_[at] = static_cast<std::uint8_t>(symbol);
}

// A line that can no longer be completed: its squares lose one reason to count.
void SmallBoardSolver::closeLine(int line)
{
    --open_;
    const Line& l = lines_[static_cast<std::size_t>(line)];
    for (int k = 0; k < l.count; ++k)
        if (const std::uint8_t q = l.squares[static_cast<std::size_t>(k)]; --live_[q] == 0) {
            deadEmpty_ += letters_[q] == Letter::None;
            setSymbol(q, kNoLongerCounts);
        }
}

void SmallBoardSolver::reopenLine(int line)
{
    ++open_;
    const Line& l = lines_[static_cast<std::size_t>(line)];
    for (int k = 0; k < l.count; ++k)
        if (const std::uint8_t q = l.squares[static_cast<std::size_t>(k)]; live_[q]++ == 0) {
            deadEmpty_ -= letters_[q] == Letter::None;
            setSymbol(q, static_cast<std::uint64_t>(letters_[q]));
        }
}

int SmallBoardSolver::place(int square, Letter letter)
{
    const auto at = static_cast<std::size_t>(square);
    deadEmpty_ -= live_[at] == 0;
    letters_[at] = letter;
    int matches = 0;
    for (const Through& t : through_[at]) {
        std::uint8_t& right = correct_[t.line];
        std::uint8_t& bad = wrong_[t.line];
        if ((letter == Letter::O) == t.middle) {
            ++right;
            matches += right == 3 && bad == 0;
            if (right == 3 && bad == 0)
                closeLine(t.line);
        } else if (++bad == 1) {
            closeLine(t.line);
        }
    }
    setSymbol(square, live_[at] > 0 ? static_cast<std::uint64_t>(letter) : kNoLongerCounts);
    --empty_;
    return matches;
}

void SmallBoardSolver::lift(int square, Letter letter)
{
    const auto at = static_cast<std::size_t>(square);
    for (const Through& t : through_[at]) {
        std::uint8_t& right = correct_[t.line];
        std::uint8_t& bad = wrong_[t.line];
        if ((letter == Letter::O) == t.middle) {
            if (right-- == 3 && bad == 0)
                reopenLine(t.line);
        } else if (--bad == 0) {
            reopenLine(t.line);
        }
    }
    letters_[at] = Letter::None;
    deadEmpty_ += live_[at] == 0;
    setSymbol(square, live_[at] > 0 ? 0 : kNoLongerCounts);
    ++empty_;
}

SmallBoardSolver::Reduced SmallBoardSolver::reduce() const
{
    Reduced r{codes_[0], 0, -1};
    for (int k = 1; k < symmetries_; ++k)
        if (codes_[static_cast<std::size_t>(k)] < r.key) {
            r.key = codes_[static_cast<std::size_t>(k)];
            r.which = k;
        }
    r.key = r.key * 2 + static_cast<std::uint64_t>(deadEmpty_ % 2) + 1;
    if (deadEmpty_ % 2 == 1)
        for (int s = 0; s < squares_ && r.pass < 0; ++s)
            if (live_[static_cast<std::size_t>(s)] == 0 && letters_[static_cast<std::size_t>(s)] == Letter::None)
                r.pass = s;
    return r;
}

int SmallBoardSolver::tableBest(const Entry& slot, const Reduced& r) const
{
    if (slot.key != r.key || slot.best == kNoMove)
        return -1;
    return from_[static_cast<std::size_t>(r.which)][slot.best >> 1] * 2 + (slot.best & 1);
}

// Every move on a square that counts, and `pass` when it is a square, in the order worth
// trying: the most matches first, then the table's best, then those that leave no line one
// letter short, then by how many such lines they leave.
int SmallBoardSolver::generate(std::array<Candidate, kMostMoves>& moves, int tableBest, int pass) const
{
    int count = 0;
    if (pass >= 0)
        moves[static_cast<std::size_t>(count++)] = {static_cast<std::uint8_t>(pass), Letter::S, 100};
    for (int s = 0; s < squares_; ++s) {
        if (letters_[static_cast<std::size_t>(s)] != Letter::None)
            continue;
        if (live_[static_cast<std::size_t>(s)] == 0)
            continue;
        int matches[2] = {0, 0}, gaps[2] = {0, 0}; // for S and for O
        for (const Through& t : through_[static_cast<std::size_t>(s)]) {
            if (wrong_[t.line] != 0)
                continue;
            const int right = correct_[t.line];
            matches[t.middle] += right == 2;
            gaps[t.middle] += right == 1;
        }
        for (int k = 0; k < 2; ++k) {
            const Letter letter = k == 0 ? Letter::S : Letter::O;
            int order = matches[k] > 0 ? 1000 + 10 * matches[k] : 100 - gaps[k];
            if (s * 2 + k == tableBest && matches[k] == 0)
                order = 500;
            Candidate m{static_cast<std::uint8_t>(s), letter, order};
            int at = count++;
            for (; at > 0 && moves[static_cast<std::size_t>(at - 1)].order < order; --at)
                moves[static_cast<std::size_t>(at)] = moves[static_cast<std::size_t>(at - 1)];
            moves[static_cast<std::size_t>(at)] = m;
        }
    }
    return count;
}

bool SmallBoardSolver::outOfWork()
{
    if (aborted_)
        return true;
    if (++positions_ > limit_ || (positions_ % kLookOutsideEvery == 0 && stop_->reachedNow()))
        aborted_ = true;
    return aborted_;
}

// The value of a placement for the player making it: a match keeps the turn, else it passes.
int SmallBoardSolver::afterMove(int square, Letter letter, int alpha, int beta)
{
    const int matches = place(square, letter);
    const int value = matches > 0 ? matches + search(alpha - matches, beta - matches) : -search(-beta, -alpha);
    lift(square, letter);
    return value;
}

int SmallBoardSolver::search(int alpha, int beta)
{
    if (empty_ == 0 || open_ == 0)
        return 0;
    if (outOfWork())
        return 0;
    // Whoever makes the rest of the matches, the lead changes by at most the lines still open.
    if (open_ <= alpha)
        return open_;
    if (-open_ >= beta)
        return -open_;
    const Reduced r = reduce();
    Entry& slot = slotOf(r.key);
    if (slot.key == r.key) {
        if (slot.lower >= beta || slot.lower == slot.upper)
            return slot.lower;
        if (slot.upper <= alpha)
            return slot.upper;
        alpha = std::max<int>(alpha, slot.lower);
        beta = std::min<int>(beta, slot.upper);
    }
    const int alphaWas = alpha, betaWas = beta;
    std::array<Candidate, kMostMoves> moves;
    const int count = generate(moves, tableBest(slot, r), r.pass);
    int best = -kInfinity;
    int bestAt = 0;
    for (int k = 0; k < count; ++k) {
        const Candidate& m = moves[static_cast<std::size_t>(k)];
        const int value = afterMove(m.square, m.letter, alpha, beta);
        if (aborted_)
            return 0;
        if (value > best) {
            best = value;
            bestAt = k;
        }
        alpha = std::max(alpha, value);
        if (alpha >= beta)
            break;
    }
    // The slot may have been taken over by a position searched below: start it afresh then.
    if (slot.key != r.key)
        slot = Entry{r.key, -kInfinity, kInfinity, kNoMove};
    const auto clamped = static_cast<std::int8_t>(best);
    if (best <= alphaWas)
        slot.upper = std::min(slot.upper, clamped);
    else if (best >= betaWas)
        slot.lower = std::max(slot.lower, clamped);
    else
        slot.lower = slot.upper = clamped;
    const Candidate& m = moves[static_cast<std::size_t>(bestAt)];
    slot.best = static_cast<std::uint8_t>(to_[static_cast<std::size_t>(r.which)][m.square] * 2
                                          + (m.letter == Letter::O ? 1 : 0));
    return best;
}

// Tests of one value at a time, each narrowing the bounds, until they meet: with the table
// kept between them this looks at far fewer positions than one search with a wide window.
bool SmallBoardSolver::mtd(int& value)
{
    int lower = -kInfinity, upper = kInfinity, guess = 0;
    while (lower < upper) {
        const int beta = guess == lower ? guess + 1 : guess;
        guess = search(beta - 1, beta);
        if (aborted_)
            return false;
        if (guess < beta)
            upper = guess;
        else
            lower = guess;
    }
    value = lower;
    return true;
}

SmallBoardSolver::Outcome SmallBoardSolver::value(const PlanGrid& grid, long long positions, SearchStop& stop)
{
    Outcome outcome;
    if (!load(grid))
        return outcome;
    stop_ = &stop;
    positions_ = 0;
    limit_ = positions;
    aborted_ = false;
    outcome.solved = mtd(outcome.value);
    outcome.positions = positions_;
    return outcome;
}

SmallBoardSolver::Outcome SmallBoardSolver::solve(const PlanGrid& grid, long long positions, SearchStop& stop)
{
    Outcome outcome = value(grid, positions, stop);
    if (!outcome.solved || empty_ == 0)
        return outcome;
    // The moves in the search's own order, the first that reaches the value played; with no
    // line left to complete, any square will do.
    const Reduced r = reduce();
    std::array<Candidate, kMostMoves> moves;
    int count = generate(moves, tableBest(slotOf(r.key), r), r.pass);
    if (count == 0)
        for (int s = 0; s < squares_ && count == 0; ++s)
            if (letters_[static_cast<std::size_t>(s)] == Letter::None)
                moves[static_cast<std::size_t>(count++)] = {static_cast<std::uint8_t>(s), Letter::S, 0};
    outcome.solved = false;
    for (int k = 0; k < count && !outcome.solved; ++k) {
        const Candidate& m = moves[static_cast<std::size_t>(k)];
        const int v = afterMove(m.square, m.letter, outcome.value - 1, outcome.value);
        if (aborted_)
            break;
        if (v >= outcome.value) {
            outcome.solved = true;
            outcome.move = {boardSquare_[m.square], m.letter};
        }
    }
    outcome.positions = positions_;
    return outcome;
}

} // namespace avix
