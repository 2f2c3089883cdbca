// Games between two computer players on one board size, each side moving first in half of them,
// every game from a fixed seed so that a tournament gives the same figures on every run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "players/ComputerKind.h"
#include "tournament/ExactSolver.h"

namespace avix::tournament {

// The tournament's own yardsticks, no part of the game: perfect play on boards of up to 20
// squares, and a slow UCT given many playouts a move.
enum class Yardstick { None, Perfect, Uct };

// One side of a tournament: a computer player of the game, or a yardstick.
struct Contender {
    Contender(ComputerKind k = Level::Expert) : kind(k) {}
    Contender(Level level) : kind(level) {}
    Contender(Planner planner) : kind(planner) {}
    Contender(Yardstick y) : yardstick(y) {}
    ComputerKind kind = Level::Expert;
    Yardstick yardstick = Yardstick::None;
};

// The computer players' names, and "perfect" and "uct"; nothing for any other name.
std::optional<Contender> contenderNamed(std::string_view name);
std::string nameOf(const Contender& contender);

struct Entry {
    Contender a = Level::Expert, b = Level::High;
    int rows = 12, cols = 20;
    int games = 200;
    std::uint32_t seed = 1;
    int threads = 1;       // games played at once
    int searchThreads = 1; // threads of each Expert's search
    // The Expert's budget without its clock, so that the figures do not depend on how busy the
    // machine is: every game plays the same on every run.
    ExpertPlayer::Budget budget = kBudgetWithoutClock;
    // When above 0, the Expert searches for this many milliseconds a move on the clock alone
    // instead: the figures then depend on the machine, for comparing machines and core counts.
    int movetimeMs = 0;
    // When b is the Expert too, its own work or time a move, so that one Expert can be measured
    // against another: b's budget when bMovetimeMs is 0, else that many milliseconds a move.
    std::optional<ExpertPlayer::Budget> bBudget;
    int bMovetimeMs = 0;
    // When above 0 and a's Expert is on the clock, it ponders this many milliseconds after each
    // of its moves, as a person's think time, before b moves.
    int ponderMs = 0;
    // The slow UCT's playouts a move.
    long long uctPlayouts = 100000;
    // Every game starts with this many random placements, the same in both games of a seed.
    int openingPlacements = 0;
};

struct GameScore {
    int a = 0, b = 0;
    int givenAway = 0; // by the side facing perfect play, in matches
};

// Figures from a's side.
struct Result {
    int games = 0, wins = 0, draws = 0, losses = 0;
    long long scoreDifference = 0;    // a's matches less b's, summed over the games
    double slowestMoveMs[2] = {0, 0}; // a's and b's slowest single move
    double moveMs[2] = {0, 0};        // a's and b's time over all their moves
    long long moves[2] = {0, 0};
    // Against perfect play: the matches the other side fell short of its best, over all games.
    long long givenAway = 0;
    double meanDifference() const { return games > 0 ? static_cast<double>(scoreDifference) / games : 0.0; }
};

// Game `number` of a tournament: a moves first in the even-numbered games, and games 2k and
// 2k + 1 start from the same seed, so that each seed is played once from each side.
bool aMovesFirst(int number);
std::uint32_t seedOf(std::uint32_t tournamentSeed, int number);

// The Expert's budget in this entry's games: its work, or its time a move; side b's own when
// it has one.
ExpertPlayer::Budget expertBudget(const Entry& entry, bool sideB = false);

// One game to its end; the times of each side's moves are added to `timing`. Perfect play
// keeps what it has solved in `solved` when given, else in a table of its own.
GameScore playGame(const Entry& entry, int number, Result& timing, ExactSolver::Table* solved = nullptr);

// Every game of the entry, spread over entry.threads threads; the same figures for any count.
Result run(const Entry& entry);

// games, wins, draws, losses and the mean score difference, one per line, as the command prints them.
std::string summary(const Entry& entry, const Result& result);

} // namespace avix::tournament
