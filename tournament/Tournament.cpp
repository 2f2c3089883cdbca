// Playing the games of a tournament, several at once, and adding up the results in game order.
#include "tournament/Tournament.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "rules/Position.h"
#include "core/LcgRandom.h"
#include "tournament/ExactSolver.h"
#include "tournament/SlowUct.h"

namespace avix::tournament {

bool aMovesFirst(int number) { return number % 2 == 0; }

std::uint32_t seedOf(std::uint32_t tournamentSeed, int number)
{
    // Spread consecutive seeds over the generator's states.
    return (tournamentSeed + static_cast<std::uint32_t>(number / 2)) * 2654435761u;
}

std::optional<Contender> contenderNamed(std::string_view name)
{
    if (name == "perfect")
        return Contender(Yardstick::Perfect);
    if (name == "uct")
        return Contender(Yardstick::Uct);
    if (const auto kind = computerKindNamed(name))
        return Contender(*kind);
    return std::nullopt;
}

std::string nameOf(const Contender& contender)
{
    switch (contender.yardstick) {
    case Yardstick::Perfect: return "perfect";
    case Yardstick::Uct: return "uct";
    case Yardstick::None: break;
    }
    return std::string(avix::nameOf(contender.kind));
}

namespace {

// The players of one game, each made once and kept for the whole game.
class GamePlayers {
public:
    GamePlayers(const Entry& entry, ExactSolver::Table* solved)
        : lineUp_(expertBudget(entry), entry.searchThreads)
        , lineUpB_(expertBudget(entry, true), entry.searchThreads)
        , uct_(entry.uctPlayouts)
    {
        for (const Contender* c : {&entry.a, &entry.b})
            if (c->yardstick == Yardstick::Perfect && !solver_) {
                if (!solved) {
                    ownTable_ = std::make_unique<ExactSolver::Table>();
                    solved = ownTable_.get();
                }
                solver_.emplace(entry.rows, entry.cols, *solved);
            }
    }

    Move choose(const Contender& contender, bool sideB, const Position& position, Random& random)
    {
        switch (contender.yardstick) {
        case Yardstick::Perfect: return solver_->bestMove(position, random);
        case Yardstick::Uct: return uct_.choose(position, random);
        case Yardstick::None: break;
        }
        return (sideB ? lineUpB_ : lineUp_).choose(contender.kind, position, random);
    }

    ExactSolver* solver() { return solver_ ? &*solver_ : nullptr; }

    // a's Expert thinking on b's time, for `ms` milliseconds from `position`.
    void ponderFor(int ms, const Position& position)
    {
        lineUp_.expert().ponder(position);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        lineUp_.expert().stopPondering();
        lineUp_.expert().finishPondering();
    }

private:
    ComputerLineUp lineUp_, lineUpB_;
    SlowUct uct_;
    // Held by pointer: as a std::optional, GCC 12 at -O3 wrongly warns that the table's vector may
    // be destroyed uninitialized (-Wmaybe-uninitialized).
    std::unique_ptr<ExactSolver::Table> ownTable_;
    std::optional<ExactSolver> solver_;
};

Move randomPlacement(const Position& position, Random& random)
{
    std::vector<int> empty;
    for (int s = 0; s < position.squares(); ++s)
        if (position.at(s) == Letter::None)
            empty.push_back(s);
    const auto k = std::min(empty.size() - 1,
                            static_cast<std::size_t>(random.next() * static_cast<float>(empty.size())));
    return {empty[k], random.next() < 0.5f ? Letter::S : Letter::O};
}

} // namespace

ExpertPlayer::Budget expertBudget(const Entry& entry, bool sideB)
{
    if (sideB && entry.bMovetimeMs > 0)
        return ExpertPlayer::timeOnly(std::chrono::milliseconds(entry.bMovetimeMs));
    if (sideB && entry.bBudget)
        return *entry.bBudget;
    return entry.movetimeMs > 0 ? ExpertPlayer::timeOnly(std::chrono::milliseconds(entry.movetimeMs)) : entry.budget;
}

GameScore playGame(const Entry& entry, int number, Result& timing, ExactSolver::Table* solved)
{
    GamePlayers players(entry, solved);
    LcgRandom random(seedOf(entry.seed, number));
    Position position(entry.rows, entry.cols);
    // Player One is a when a moves first.
    const bool aFirst = aMovesFirst(number);
    for (int i = 0; i < entry.openingPlacements && !position.full(); ++i)
        position.apply(randomPlacement(position, random));
    // Against perfect play: what the other side could still reach from here, from a's side.
    const bool aPerfect = entry.a.yardstick == Yardstick::Perfect, bPerfect = entry.b.yardstick == Yardstick::Perfect;
    int reachable = 0;
    if (aPerfect != bPerfect) {
        const bool aOnTurn = (position.toMove() == Player::One) == aFirst;
        reachable = players.solver()->value(position) * (aOnTurn ? 1 : -1);
    }
    while (!position.full()) {
        const bool aOnTurn = (position.toMove() == Player::One) == aFirst;
        const auto started = std::chrono::steady_clock::now();
        const Move move = players.choose(aOnTurn ? entry.a : entry.b, !aOnTurn, position, random);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        const int side = aOnTurn ? 0 : 1;
        timing.slowestMoveMs[side] = std::max(timing.slowestMoveMs[side], ms);
        timing.moveMs[side] += ms;
        ++timing.moves[side];
        if (!position.apply(move).placed)
            break; // a player that cannot move ends its game where it stands
        const bool handedOver = aOnTurn && !position.full() && (position.toMove() == Player::One) != aFirst;
        if (handedOver && entry.ponderMs > 0 && entry.movetimeMs > 0 && entry.a.yardstick == Yardstick::None
            && entry.a.kind == ComputerKind(Level::Expert))
            players.ponderFor(entry.ponderMs, position);
    }
    const int one = position.score(Player::One), two = position.score(Player::Two);
    GameScore score = aFirst ? GameScore{one, two} : GameScore{two, one};
    if (aPerfect != bPerfect) {
        const int aLead = score.a - score.b;
        score.givenAway = bPerfect ? reachable - aLead : aLead - reachable;
    }
    return score;
}

Result run(const Entry& entry)
{
    std::vector<GameScore> scores(static_cast<std::size_t>(std::max(entry.games, 0)));
    const int threads = std::clamp(entry.threads, 1, 64);
    std::vector<Result> timings(static_cast<std::size_t>(threads));
    std::atomic<int> next{0};
    // Every game shares what perfect play has solved.
    std::optional<ExactSolver::Table> solved;
    if (entry.a.yardstick == Yardstick::Perfect || entry.b.yardstick == Yardstick::Perfect)
        solved.emplace();
    auto work = [&](int t) {
        for (int g = next++; g < entry.games; g = next++)
            scores[static_cast<std::size_t>(g)] = playGame(entry, g, timings[static_cast<std::size_t>(t)],
                                                           solved ? &*solved : nullptr);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work, t);
    work(0);
    for (std::thread& t : pool)
        t.join();

    Result result;
    for (const GameScore& s : scores) {
        ++result.games;
        result.wins += s.a > s.b;
        result.draws += s.a == s.b;
        result.losses += s.a < s.b;
        result.scoreDifference += s.a - s.b;
        result.givenAway += s.givenAway;
    }
    for (const Result& t : timings)
        for (int side = 0; side < 2; ++side) {
            result.slowestMoveMs[side] = std::max(result.slowestMoveMs[side], t.slowestMoveMs[side]);
            result.moveMs[side] += t.moveMs[side];
            result.moves[side] += t.moves[side];
        }
    return result;
}

std::string summary(const Entry& entry, const Result& r)
{
    char text[768];
    auto mean = [&](int side) { return r.moves[side] > 0 ? r.moveMs[side] / static_cast<double>(r.moves[side]) : 0.0; };
    const std::string a = nameOf(entry.a), b = nameOf(entry.b);
    std::string clock = entry.movetimeMs > 0 ? ", the Expert at " + std::to_string(entry.movetimeMs) + " ms a move"
                                             : "";
    if (entry.bMovetimeMs > 0)
        clock += ", b's Expert at " + std::to_string(entry.bMovetimeMs) + " ms a move";
    else if (entry.bBudget)
        clock += ", b's Expert at " + std::to_string(entry.bBudget->placements) + " placements a move";
    if (entry.ponderMs > 0)
        clock += ", a pondering " + std::to_string(entry.ponderMs) + " ms on b's time";
    const std::string opening = entry.openingPlacements == 1 ? "one random opening placement"
                                : entry.openingPlacements > 1
                                    ? std::to_string(entry.openingPlacements) + " random opening placements"
                                    : "";
    int length = std::snprintf(text, sizeof text,
                               "%s against %s on %d x %d, seed %u%s%s%s\n"
                               "games %d\nwins %d\ndraws %d\nlosses %d\nmean score difference %+.2f\n"
                               "move time %s: mean %.3f ms, slowest %.1f ms; %s: mean %.3f ms, slowest %.1f ms\n",
                               a.c_str(), b.c_str(), entry.rows, entry.cols, entry.seed,
                               entry.openingPlacements > 0 ? ", " : "", opening.c_str(), clock.c_str(), r.games,
                               r.wins, r.draws, r.losses, r.meanDifference(), a.c_str(), mean(0), r.slowestMoveMs[0],
                               b.c_str(), mean(1), r.slowestMoveMs[1]);
    const bool aPerfect = entry.a.yardstick == Yardstick::Perfect, bPerfect = entry.b.yardstick == Yardstick::Perfect;
    if (aPerfect != bPerfect && r.games > 0 && length > 0 && static_cast<std::size_t>(length) < sizeof text)
        std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length),
                      "given away by %s: %.3f matches a game\n", (aPerfect ? b : a).c_str(),
                      static_cast<double>(r.givenAway) / r.games);
    return text;
}

} // namespace avix::tournament
