// The engine's benchmarks: one match test, the computer's choice and whole games, on every board size.
#include "bench/EngineBench.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "bench/BenchBoards.h"
#include "bench/FixedClock.h"
#include "game/QuietView.h"
#include "core/InlineScheduler.h"
#include "tests/support/DrivenGame.h"
#include "tests/support/TempFolder.h"
#include "rules/Board.h"
#include "game/Game.h"
#include "core/LcgRandom.h"
#include "settings/ConfigRecord.h"
#include "settings/RecordFile.h"
#include "settings/SettingsStore.h"

namespace avix::bench {
namespace {

// --- The engine and everything it is built on ------------------------------------------------

struct EngineRig {
    QuietView view;
    LcgRandom random; // the program's own generator, from its fixed start
    FixedClock clock;
    test::TempFolder folder;
    settings::SettingsStore store{folder.path(), [](const std::string&) {}};
    InlineScheduler scheduler;
    ComputerSide computer; // as the game's own
    test::DrivenGame game{view, random, clock, scheduler};

    // The game set up on a board of this size, filled by `fill`.
    template <typename Fill>
    EngineRig(const BenchBoard& size, Fill fill)
    {
        game.setComputerPlayer(computer);
        Board board(size.rows, size.cols);
        fill(board);
        game.setUpGame(avix::Position(board));
    }
    const Board& board() const { return game.position().board(); }
    // The computer's choice for the position as it stands, at the game's level, with its numbers.
    std::optional<Move> computerMove() { return choose(computer, game, random); }

    static std::optional<Move> choose(ComputerSide& side, const Game& game, Random& random)
    {
        const Move move = side.chooseMove(game.position(), game.state().level, random).move;
        return move.square >= 0 ? std::optional<Move>(move) : std::nullopt;
    }
};

// --- Positions ---------------------------------------------------------------------------------

// The bench's own reading of the rule, independent of the engine's: whether `letter` on `index`
// would complete an S-O-S line. Used only to prove that a prepared position is what its name says.
bool wouldScore(const Board& board, int index, Letter letter)
{
    static constexpr int kSteps[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}, {0, -1}};
    const int r = board.rowOf(index), c = board.colOf(index);
    auto holds = [&](int row, int col, Letter l) { return board.onBoard(row, col) && board.at(row, col) == l; };
    for (const auto& step : kSteps) {
        const int dr = step[0], dc = step[1];
        if (letter == Letter::S && holds(r + dr, c + dc, Letter::O) && holds(r + 2 * dr, c + 2 * dc, Letter::S))
            return true;
        if (letter == Letter::O && holds(r + dr, c + dc, Letter::S) && holds(r - dr, c - dc, Letter::S))
            return true;
    }
    return false;
}

int emptySquares(const Board& board)
{
    int count = 0;
    for (int i = 0; i < board.squares(); ++i)
        count += board.at(i) == Letter::None;
    return count;
}

int scoringSquares(const Board& board)
{
    int count = 0;
    for (int i = 0; i < board.squares(); ++i)
        if (board.at(i) == Letter::None && (wouldScore(board, i, Letter::S) || wouldScore(board, i, Letter::O)))
            ++count;
    return count;
}

Letter randomLetter(std::mt19937& bits) { return (bits() & 1) ? Letter::S : Letter::O; }

// Every square holds a random letter except the middle one. All eight neighbours of the middle
// hold O and every far square O as well, except the one on the left: an S there scores only in
// the last of the eight directions, so however the test is written it looks at every line.
int fillBusyBoard(Board& board)
{
    std::mt19937 bits(7);
    const int r = board.rows() / 2, c = board.cols() / 2, target = board.index(r, c);
    for (int i = 0; i < board.squares(); ++i)
        if (i != target)
            board.set(i, randomLetter(bits));
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if (dr != 0 || dc != 0) {
                board.set(board.index(r + dr, c + dc), Letter::O);
                board.set(board.index(r + 2 * dr, c + 2 * dc), Letter::O);
            }
    board.set(board.index(r, c - 2), Letter::S);
    return target;
}

// Mid-game: about half the squares hold a random letter.
void fillTypicalBoard(Board& board)
{
    std::mt19937 bits(11);
    for (int i = 0; i < board.squares(); ++i)
        if (bits() & 1)
            board.set(i, randomLetter(bits));
}

// The first half of the squares in reading order hold O, the rest are empty. With no S anywhere no
// placement can complete a line (every line needs two S's), so level 1 tries every empty square
// with both letters. Putting the filled squares first also makes any full-board test that scans
// for an empty square pay for half the board on every trial.
void fillWorstBoard(Board& board)
{
    for (int i = 0; i < board.squares() / 2; ++i)
        board.set(i, Letter::O);
}

bool sameLetters(const Board& a, const Board& b)
{
    if (a.squares() != b.squares())
        return false;
    for (int i = 0; i < a.squares(); ++i)
        if (a.at(i) != b.at(i))
            return false;
    return true;
}

// --- Benchmarks ----------------------------------------------------------------------------------

void matchDetect(benchmark::State& state, BenchBoard size)
{
    int target = -1;
    EngineRig rig(size, [&target](Board& board) { target = fillBusyBoard(board); });
    const avix::Position& position = rig.game.position();
    const Move move{target, Letter::S};
    if (!position.scores(move)) {
        state.SkipWithError("the busy board's middle square does not score");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(position.scores(move));
}

enum class Fill { Typical, Worst };

// Every iteration starts from the same position (the search leaves the board as it found it; that
// is checked after the loop) and the same random state: putting the generator back to its start is one store inside
// the timed region, so nothing is paused and nothing subtracted.
void computerMove(benchmark::State& state, BenchBoard size, Fill fill)
{
    EngineRig rig(size, fill == Fill::Typical ? fillTypicalBoard : fillWorstBoard);
    rig.game.setLevel(Level::High);
    const int scoring = scoringSquares(rig.board());
    if ((fill == Fill::Typical) != (scoring > 0)) {
        state.SkipWithError(fill == Fill::Typical ? "no scoring square" : "a square scores");
        return;
    }
    const Board before = rig.board();
    rig.random = LcgRandom{};
    const std::optional<Move> first = rig.computerMove();
    std::optional<Move> chosen = first;
    for (auto _ : state) {
        rig.random = LcgRandom{};
        chosen = rig.computerMove();
        benchmark::DoNotOptimize(chosen);
    }
    if (!first || chosen != first || !sameLetters(before, rig.board()))
        state.SkipWithError("the search changed the board or chose differently from the same start");
    state.counters["empty"] = emptySquares(before);
    state.counters["scoring"] = scoring;
}

// A full high score list that no game on these boards can enter, so every game ends alike: the
// list is read and nothing is written.
void fillUnbeatableHighScores(settings::SettingsStore& store)
{
    settings::RecordFile file = store.open();
    for (int record = 8; record <= 17; ++record)
        file.write(record, settings::ConfigRecord::make(" Winner: Bench, Loser: Computer. Grid was - 7 X 11", "30000"));
    store.save(file);
}

// Player 1 uses the computer's own search and clicks in mouse-button mode; Player 2 is the computer,
// so each press runs Player 1's placement and every computer turn that follows it.
int playOut(test::DrivenGame& game, ComputerSide& side, Random& random)
{
    game.setTwoPlayers(false);
    game.setMouseButtons(true);
    game.setLevel(Level::High);
    game.setWaitWindowTime(0);
    int guard = game.position().squares() + 1;
    while (!game.finished() && guard-- > 0) {
        const std::optional<Move> move = EngineRig::choose(side, game, random);
        if (!move)
            break;
        game.pressSquare(move->square, move->letter);
    }
    return game.position().score(Player::One) + game.position().score(Player::Two);
}

void selfPlayGame(benchmark::State& state, BenchBoard size)
{
    QuietView view;
    LcgRandom random; // the program's own generator, from its fixed start
    FixedClock clock;
    test::TempFolder folder;
    settings::SettingsStore store(folder.path(), [](const std::string&) {});
    fillUnbeatableHighScores(store);
    view.store = &store;
    InlineScheduler scheduler;
    ComputerSide side; // Player 1's own search, as the game's computer side plays
    int matches = 0;
    bool played = true;
    for (auto _ : state) {
        random = LcgRandom{};
        view.matchLines = 0;
        const int ends = view.programEnds;
        test::DrivenGame game(view, random, clock, scheduler);
        game.setPlayerNames("Bench", "Computer");
        game.setUpBoard(size.rows, size.cols);
        matches = playOut(game, side, random);
        // One look over the board (microseconds against a game of milliseconds) proves it full.
        played = played && game.finished() && emptySquares(game.position().board()) == 0
                 && view.programEnds == ends + 1 && view.matchLines == matches;
    }
    if (!played)
        state.SkipWithError("a game did not fill the board and end once with every match drawn");
    state.counters["matches"] = matches;
}

} // namespace

void registerEngineBenchmarks()
{
    for (const BenchBoard& size : kBenchBoards)
        benchmark::RegisterBenchmark(("MatchDetect/" + size.name()).c_str(), matchDetect, size);
    for (const BenchBoard& size : kBenchBoards) {
        benchmark::RegisterBenchmark(("ComputerMove/" + size.name() + "/typical").c_str(), computerMove, size,
                                     Fill::Typical)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("ComputerMove/" + size.name() + "/worst").c_str(), computerMove, size,
                                     Fill::Worst)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const BenchBoard& size : kBenchBoards)
        benchmark::RegisterBenchmark(("SelfPlayGame/" + size.name()).c_str(), selfPlayGame, size)
            ->Unit(benchmark::kMillisecond);
}

} // namespace avix::bench
