// Placing and taking back letters on the planners' grid, with each empty square's standing redone
// for the sixteen squares that a letter can change: two steps along each of the eight directions.
#include "players/PlanGrid.h"

namespace avix {

namespace {
constexpr std::uint8_t kS = static_cast<std::uint8_t>(Letter::S);
constexpr std::uint8_t kO = static_cast<std::uint8_t>(Letter::O);
constexpr std::uint8_t kEmpty = 0;

// A fixed random-looking number for each letter on each cell (splitmix64 of the two).
std::uint64_t keyOf(int cell, Letter letter)
{
    std::uint64_t z = static_cast<std::uint64_t>(cell) * 2 + (letter == Letter::S ? 1 : 2) + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// How many matches and gaps each letter makes along one line, a byte each (summed over the four
// lines, no byte can overflow into the next: at most two a line).
constexpr unsigned kMatchesWithS = 0, kMatchesWithO = 8, kGapsWithS = 16, kGapsWithO = 24;

constexpr std::uint32_t lineCounts(int farBefore, int nearBefore, int nearAfter, int farAfter)
{
    auto matchS = [](int near, int far) { return near == kO && far == kS ? 1u : 0u; };
    auto gapS = [](int near, int far) { return (near == kO && far == kEmpty) || (near == kEmpty && far == kS) ? 1u : 0u; };
    const std::uint32_t mS = matchS(nearBefore, farBefore) + matchS(nearAfter, farAfter);
    const std::uint32_t mO = nearBefore == kS && nearAfter == kS ? 1u : 0u;
    const std::uint32_t gS = gapS(nearBefore, farBefore) + gapS(nearAfter, farAfter);
    const std::uint32_t gO = (nearBefore == kS && nearAfter == kEmpty) || (nearBefore == kEmpty && nearAfter == kS) ? 1u : 0u;
    return mS << kMatchesWithS | mO << kMatchesWithO | gS << kGapsWithS | gO << kGapsWithO;
}

constexpr std::array<std::uint32_t, 256> kLineCounts = [] {
    std::array<std::uint32_t, 256> table{};
    for (int code = 0; code < 256; ++code)
        table[static_cast<std::size_t>(code)] = lineCounts(code & 3, (code >> 2) & 3, (code >> 4) & 3, code >> 6);
    return table;
}();

// One of those counts, out of the four lines' sum.
int countIn(std::uint32_t counts, unsigned field) { return static_cast<int>((counts >> field) & 0xff); }

} // namespace

void PlanGrid::CellSet::insert(Cell cell)
{
    place[static_cast<std::size_t>(cell)] = size();
    members.push_back(cell);
}

void PlanGrid::CellSet::remove(Cell cell)
{
    const int at = place[static_cast<std::size_t>(cell)];
    const Cell last = members.back();
    members[static_cast<std::size_t>(at)] = last;
    place[static_cast<std::size_t>(last)] = at;
    members.pop_back();
}

PlanGrid::PlanGrid(const Board& board, int moverScore, int otherScore)
    : rows_(board.rows())
    , cols_(board.cols())
    , width_(board.cols() + 2 * kBorder)
{
    const int w = width_;
    // The first four are the four lines through a square; the other four point the other way.
    steps_ = {-w - 1, -w, -w + 1, 1, w + 1, w, w - 1, -1};
    const auto cells = static_cast<std::size_t>((rows_ + 2 * kBorder) * width_);
    cells_.assign(cells, kWall);
    standing_.assign(cells, Standing::Filled);
    scoring_.place.assign(cells, -1);
    safe_.place.assign(cells, -1);
    unsafe_.place.assign(cells, -1);
    for (int square = 0; square < board.squares(); ++square)
        cells_[static_cast<std::size_t>(cellOf(square))] = static_cast<std::uint8_t>(board.at(square));
    lines_.assign(cells, 0);
    for (int square = 0; square < board.squares(); ++square)
        lines_[static_cast<std::size_t>(cellOf(square))] = lineCodeOf(cellOf(square));
    for (int square = 0; square < board.squares(); ++square) {
        const Cell c = cellOf(square);
        if (cell(c) == kEmpty) {
            ++empty_;
            restand(c);
        }
    }
    score_ = {moverScore, otherScore};
}

// The matches and gaps of each letter along all four lines, each line's share looked up by its code.
std::uint32_t PlanGrid::countsOf(Cell c) const
{
    const std::uint32_t code = lines_[static_cast<std::size_t>(c)];
    return kLineCounts[code & 0xff] + kLineCounts[(code >> 8) & 0xff] + kLineCounts[(code >> 16) & 0xff]
           + kLineCounts[code >> 24];
}

int PlanGrid::matchesOf(Cell c, Letter letter) const
{
    return countIn(countsOf(c), letter == Letter::S ? kMatchesWithS : kMatchesWithO);
}

int PlanGrid::threatsOf(Cell c, Letter letter) const
{
    return countIn(countsOf(c), letter == Letter::S ? kGapsWithS : kGapsWithO);
}

PlanGrid::CellSet* PlanGrid::setOf(Standing standing)
{
    switch (standing) {
    case Standing::Scoring: return &scoring_;
    case Standing::Safe: return &safe_;
    case Standing::Unsafe: return &unsafe_;
    default: return nullptr;
    }
}

// The standing from the four lines through the square, each looked up at once.
PlanGrid::Standing PlanGrid::reckon(Cell c) const
{
    if (cell(c) != kEmpty)
        return Standing::Filled;
    const std::uint32_t counts = countsOf(c);
    if (counts & (0xffu << kMatchesWithS | 0xffu << kMatchesWithO))
        return Standing::Scoring;
    if (!(counts & 0xffu << kGapsWithS) || !(counts & 0xffu << kGapsWithO))
        return Standing::Safe;
    return Standing::Unsafe;
}

std::uint32_t PlanGrid::lineCodeOf(Cell c) const
{
    std::uint32_t code = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const int d = steps_[k];
        code |= static_cast<std::uint32_t>(cell(c - 2 * d) | cell(c - d) << 2 | cell(c + d) << 4 | cell(c + 2 * d) << 6)
                << (8 * k);
    }
    return code;
}

// A square's letter and, on each line through it, its place in the codes of the four squares
// beside it: two before it see it after them, two after it before them.
void PlanGrid::setCell(Cell c, std::uint8_t value)
{
    const std::uint32_t change = cells_[static_cast<std::size_t>(c)] ^ value;
    cells_[static_cast<std::size_t>(c)] = value;
    for (std::size_t k = 0; k < 4; ++k) {
        const int d = steps_[k];
        const unsigned shift = 8 * static_cast<unsigned>(k);
        lines_[static_cast<std::size_t>(c + 2 * d)] ^= change << shift;
        lines_[static_cast<std::size_t>(c + d)] ^= change << (shift + 2);
        lines_[static_cast<std::size_t>(c - d)] ^= change << (shift + 4);
        lines_[static_cast<std::size_t>(c - 2 * d)] ^= change << (shift + 6);
    }
}

void PlanGrid::restand(Cell c)
{
    const Standing now = reckon(c);
    Standing& was = standing_[static_cast<std::size_t>(c)];
    if (now == was)
        return;
    if (CellSet* from = setOf(was))
        from->remove(c);
    if (CellSet* to = setOf(now))
        to->insert(c);
    was = now;
}

void PlanGrid::restandAround(Cell c)
{
    restand(c);
    for (int d : steps_) {
        if (cell(c + d) == kEmpty)
            restand(c + d);
        if (cell(c + 2 * d) == kEmpty)
            restand(c + 2 * d);
    }
}

int PlanGrid::play(Cell c, Letter letter)
{
    const int matches = matchesOf(c, letter);
    ++placementsEver_;
    history_.push_back({c, static_cast<std::uint8_t>(mover_), static_cast<std::uint8_t>(matches)});
    setCell(c, static_cast<std::uint8_t>(letter));
    key_ ^= keyOf(c, letter);
    --empty_;
    score_[static_cast<std::size_t>(mover_)] += matches;
    if (matches == 0)
        mover_ = 1 - mover_;
    restandAround(c);
    return matches;
}

void PlanGrid::undo()
{
    const Placement last = history_.back();
    history_.pop_back();
    key_ ^= keyOf(last.cell, at(last.cell));
    setCell(last.cell, kEmpty);
    ++empty_;
    mover_ = last.mover;
    score_[static_cast<std::size_t>(mover_)] -= last.matches;
    restandAround(last.cell);
}

void PlanGrid::setLetter(Cell c, Letter letter)
{
    setCell(c, static_cast<std::uint8_t>(letter));
    --empty_;
    restandAround(c);
}

void PlanGrid::restart(int moverScore, int otherScore)
{
    score_ = {moverScore, otherScore};
    mover_ = 0;
    history_.clear();
    key_ = 0;
}

Letter PlanGrid::bestScoringLetter(Cell c) const
{
    const std::uint32_t counts = countsOf(c);
    const int s = countIn(counts, kMatchesWithS), o = countIn(counts, kMatchesWithO);
    if (s != o)
        return s > o ? Letter::S : Letter::O;
    return countIn(counts, kGapsWithS) >= countIn(counts, kGapsWithO) ? Letter::S : Letter::O;
}

Letter PlanGrid::safeLetter(Cell c) const { return threatsOf(c, Letter::S) == 0 ? Letter::S : Letter::O; }

int PlanGrid::takeChain()
{
    int matches = 0;
    while (!scoring_.members.empty()) {
        const Cell c = scoring_.members.back();
        matches += play(c, bestScoringLetter(c));
    }
    return matches;
}

void PlanGrid::takeBack(int placements)
{
    for (int i = 0; i < placements; ++i)
        undo();
}

int PlanGrid::chainOpenedBy(Cell c, Letter letter)
{
    play(c, letter);
    const int before = placementsMade();
    const int chain = takeChain();
    takeBack(placementsMade() - before);
    undo();
    return chain;
}

int PlanGrid::matchesHandedOver(Cell c, Letter letter)
{
    play(c, letter);
    int handed = 0;
    for (Cell s : scoring_.members)
        handed += matchesOf(s, bestScoringLetter(s));
    undo();
    return handed;
}

} // namespace avix
