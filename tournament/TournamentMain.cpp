// avix-tournament: plays computer players against each other and prints the figures.
// avix-tournament --a expert --b high --games 400 --board 12x20 [--seed 1] [--threads 8] [--search-threads N] [--budget N]
//                [--movetime MS] [--b-budget N | --b-movetime MS] [--ponder MS] [--opening none|random|N] [--uct-playouts N]; yardsticks: --a perfect, --b uct
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include "tournament/ExactSolver.h"
#include "tournament/Tournament.h"

namespace {

bool readNumber(std::string_view text, long long low, long long high, long long& out)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

bool readBoard(std::string_view text, int& rows, int& cols)
{
    const auto x = text.find('x');
    long long r = 0, c = 0;
    if (x == std::string_view::npos || !readNumber(text.substr(0, x), 1, 999, r)
        || !readNumber(text.substr(x + 1), 1, 999, c))
        return false;
    rows = static_cast<int>(r);
    cols = static_cast<int>(c);
    return true;
}

int usage(const char* problem)
{
    std::fprintf(stderr,
                 "avix-tournament: %s\n"
                 "usage: avix-tournament --a PLAYER --b PLAYER [--games N] [--board ROWSxCOLS] [--seed N] [--threads "
                 "N] [--search-threads N] [--budget PLACEMENTS]\n"
                 "       [--movetime MS] [--b-budget PLACEMENTS | --b-movetime MS] [--ponder MS]\n"
                 "       [--opening none|random|N] [--uct-playouts N]\n"
                 "players: %s; yardsticks: perfect (at most 20 squares), uct\n",
                 problem, avix::computerNames(", ").c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    avix::tournament::Entry entry;
    entry.threads = static_cast<int>(std::max(1u, std::min(8u, std::thread::hardware_concurrency())));
    bool budgetGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (i + 1 >= argc)
            return usage("every option takes a value");
        const std::string_view value = argv[++i];
        long long number = 0;
        if (option == "--a" || option == "--b") {
            const auto contender = avix::tournament::contenderNamed(value);
            if (!contender)
                return usage("unknown player");
            (option == "--a" ? entry.a : entry.b) = *contender;
        } else if (option == "--games" && readNumber(value, 1, 1000000, number)) {
            entry.games = static_cast<int>(number);
        } else if (option == "--seed" && readNumber(value, 0, 4294967295LL, number)) {
            entry.seed = static_cast<std::uint32_t>(number);
        } else if (option == "--budget" && readNumber(value, 1, 100000000, number)) {
            entry.budget.placements = number;
            budgetGiven = true;
        } else if (option == "--movetime" && readNumber(value, 1, avix::ExpertPlayer::kLongestMoveMs, number)) {
            entry.movetimeMs = static_cast<int>(number);
        } else if (option == "--b-budget" && readNumber(value, 1, 100000000, number)) {
            entry.bBudget = entry.budget;
            entry.bBudget->placements = number;
        } else if (option == "--b-movetime" && readNumber(value, 1, avix::ExpertPlayer::kLongestMoveMs, number)) {
            entry.bMovetimeMs = static_cast<int>(number);
        } else if (option == "--ponder" && readNumber(value, 1, avix::ExpertPlayer::kLongestMoveMs, number)) {
            entry.ponderMs = static_cast<int>(number);
        } else if (option == "--threads" && readNumber(value, 1, 64, number)) {
            entry.threads = static_cast<int>(number);
        } else if (option == "--uct-playouts" && readNumber(value, 1, 100000000, number)) {
            entry.uctPlayouts = number;
        } else if (option == "--opening" && (value == "random" || value == "none")) {
            entry.openingPlacements = value == "random" ? 1 : 0;
        } else if (option == "--opening" && readNumber(value, 0, 8, number)) {
            entry.openingPlacements = static_cast<int>(number);
        } else if (option == "--search-threads" && readNumber(value, 1, avix::ExpertPlayer::kMostThreads, number)) {
            entry.searchThreads = static_cast<int>(number);
        } else if (!(option == "--board" && readBoard(value, entry.rows, entry.cols))) {
            return usage("unknown option or value out of range");
        }
    }
    if (entry.movetimeMs > 0 && budgetGiven)
        return usage("--budget and --movetime are two ways to say how long the Expert searches; give one");
    if (entry.bMovetimeMs > 0 && entry.bBudget)
        return usage("--b-budget and --b-movetime are two ways to say how long b's Expert searches; give one");
    if (entry.ponderMs > 0 && entry.movetimeMs == 0)
        return usage("--ponder wants --movetime: the Expert ponders only on the clock");
    const bool perfect = entry.a.yardstick == avix::tournament::Yardstick::Perfect
                         || entry.b.yardstick == avix::tournament::Yardstick::Perfect;
    if (perfect && entry.rows * entry.cols > avix::tournament::ExactSolver::kMostSquares)
        return usage("perfect play needs a board of at most 20 squares");
    const avix::tournament::Result result = avix::tournament::run(entry);
    std::fputs(avix::tournament::summary(entry, result).c_str(), stdout);
    return 0;
}
