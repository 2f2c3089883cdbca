// avix-soak: plays thousands of engine-only games of mixed sizes and levels to their end and checks
// that the two scores always add up to the S-O-S lines of the full board.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <random>
#include <string>
#include <vector>

#include "rules/Board.h"
#include "core/Clock.h"
#include "core/InlineScheduler.h"
#include "support/DrivenGame.h"
#include "game/Game.h"
#include "game/GameView.h"
#include "game/HighScoreList.h"
#include "core/Random.h"
#include "support/TempFolder.h"
#include "settings/SettingsStore.h"

using namespace avix;

namespace {

// ---------------------------------------------------------------------------------------------
// Stand-ins: a view that answers at once and counts, a seeded generator, a moving clock

class SoakView : public GameView {
public:
    int lines = 0;
    int ends = 0;
    int sounds = 0;
    std::string lastTitle;
    settings::SettingsStore* store = nullptr;

    void setScoreCaption(Player, const std::string&) override {}
    void showTurn(Player) override {}
    void setBoardPointer(Letter) override {}
    void showPlacement(const Placement&) override {}
    void showBlink(int, Letter) override {}
    void drawMatchLine(const MatchLine&, Player, const std::string&, int) override { ++lines; }
    void messageBox(const std::string&, const std::string& title, MessageStyle) override { lastTitle = title; }
    void showMoveMessage(const std::string&, float) override {}
    void closeMoveMessage() override {}
    void requestSound(bool) override { ++sounds; }
    void whenSoundEnds(std::function<void()> ended) override { ended(); }
    std::string fileResult(const GameResult& result) override { return fileHighScore(*store, result); }
    void showHighScores() override {}
    void endProgram() override { ++ends; }
    void returnBeforeGame() override {}
    void restoreSquare(int, Letter) override {}
    void keepMatchLines(int) override {}
    void showLastMove(int, Player) override {}
    void showHint(int, Letter, Player) override {}
    void tell(const std::string&) override {}
    void updateCommands() override {}
};

class SoakRandom : public Random {
public:
    explicit SoakRandom(std::uint32_t seed) : engine_(seed) {}
    float next() override { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }
    std::unique_ptr<Random> clone() const override { return std::make_unique<SoakRandom>(*this); }
    std::uint32_t raw() { return engine_(); }
    int below(int n) { return static_cast<int>(raw() % static_cast<std::uint32_t>(n)); }

private:
    std::mt19937 engine_;
};

class SoakClock : public Clock {
public:
    explicit SoakClock(SoakRandom& random) : random_(random) {}
    int seconds() const override { return random_.below(60); }
    int minutes() const override { return random_.below(60); }

private:
    SoakRandom& random_;
};

// ---------------------------------------------------------------------------------------------
// The board's own count, independent of the engine: every line has one O in its middle

int sosLines(const Board& board)
{
    auto isS = [&](int r, int c) { return board.onBoard(r, c) && board.at(r, c) == Letter::S; };
    int lines = 0;
    for (int r = 0; r < board.rows(); ++r)
        for (int c = 0; c < board.cols(); ++c) {
            if (board.at(r, c) != Letter::O)
                continue;
            lines += isS(r, c - 1) && isS(r, c + 1);
            lines += isS(r - 1, c) && isS(r + 1, c);
            lines += isS(r - 1, c - 1) && isS(r + 1, c + 1);
            lines += isS(r - 1, c + 1) && isS(r + 1, c - 1);
        }
    return lines;
}

// ---------------------------------------------------------------------------------------------
// One game

struct GamePlan {
    int rows = 1, cols = 3;
    int level = 0; // 0: two people placing at random; 1 to 3: against the computer at that level
    bool mouseButtons = false;
};

// Mostly small boards, some medium ones, a few large ones, and the extremes at fixed places.
GamePlan planGame(int number, SoakRandom& random)
{
    GamePlan plan;
    plan.level = number % 4;
    plan.mouseButtons = random.below(2) == 1;
    const int kind = random.below(1000);
    if (number == 0) {
        plan.rows = 1, plan.cols = 3;
    } else if (number % 500 == 1) {
        plan.rows = 78, plan.cols = 144;
    } else if (kind < 700) {
        plan.rows = 1 + random.below(12), plan.cols = 3 + random.below(14);
    } else if (kind < 950) {
        plan.rows = 1 + random.below(40), plan.cols = 3 + random.below(60);
    } else {
        plan.rows = 1 + random.below(78), plan.cols = 3 + random.below(142);
    }
    return plan;
}

// Plays one game to its end; empty when every check holds, else what went wrong.
std::string playGame(const GamePlan& plan, SoakRandom& random, settings::SettingsStore& store)
{
    SoakView view;
    view.store = &store;
    SoakClock clock(random);
    InlineScheduler scheduler;
    test::DrivenGame game(view, random, clock, scheduler);
    const GameState& state = game.state();
    game.setPlayerNames("Soak", plan.level == 0 ? "Partner" : "Computer");
    game.setTwoPlayers(plan.level == 0);
    game.setLevel(plan.level == 0 ? Level::High : *levelNumbered(plan.level));
    game.setMouseButtons(plan.mouseButtons);
    game.setWaitWindowTime(0);
    if (!game.setUpBoard(plan.rows, plan.cols))
        return "the board was refused";

    std::vector<int> open(static_cast<std::size_t>(plan.rows * plan.cols));
    for (std::size_t i = 0; i < open.size(); ++i)
        open[i] = static_cast<int>(i);
    const long long pressLimit = 3LL * plan.rows * plan.cols + 10;
    for (long long presses = 0; view.ends == 0 && presses < pressLimit; ++presses) {
        // A random square that is still empty; squares the computer filled drop out lazily.
        std::size_t pick = 0;
        while (!open.empty()) {
            pick = static_cast<std::size_t>(random.below(static_cast<int>(open.size())));
            if (state.position.at(open[pick]) == Letter::None)
                break;
            open[pick] = open.back();
            open.pop_back();
        }
        if (open.empty())
            return "the board is full but the game did not end";
        // Now and then a press on a filled square, which must change nothing.
        const int square = random.below(20) == 0 ? random.below(plan.rows * plan.cols) : open[pick];
        const bool left = random.below(2) == 1;
        if (!plan.mouseButtons)
            game.chooseLetter(left ? Letter::S : Letter::O);
        // The window's part: a mouse button stands for a letter only in mouse-button mode.
        game.pressSquare(square, plan.mouseButtons ? (left ? Letter::S : Letter::O) : state.currentLetter);
    }

    if (view.ends != 1)
        return "the game did not end exactly once (" + std::to_string(view.ends) + " ends)";
    if (!game.finished() || !state.position.full())
        return "the game ended before the board was full";
    const int lines = sosLines(state.position.board());
    const int score1 = state.position.score(Player::One), score2 = state.position.score(Player::Two);
    if (score1 + score2 != lines)
        return "scores " + std::to_string(score1) + " + " + std::to_string(score2) + " but the board holds "
               + std::to_string(lines) + " S-O-S lines";
    if (view.lines != lines)
        return std::to_string(view.lines) + " lines drawn for " + std::to_string(lines) + " matches";
    if (view.lastTitle != "Game Over")
        return "the game did not close with the thanks box";
    return {};
}

} // namespace

// ---------------------------------------------------------------------------------------------

int main(int argc, char** argv)
{
    const int games = argc > 1 ? std::atoi(argv[1]) : 10000;
    const std::uint32_t seed = argc > 2 ? static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 20240601u;
    if (games < 1) {
        std::fprintf(stderr, "usage: %s [GAMES] [SEED]\n", argv[0]);
        return 2;
    }
    try {
        test::TempFolder folder;
        int reports = 0;
        settings::SettingsStore store(folder.path(), [&](const std::string& message) {
            ++reports;
            std::fprintf(stderr, "settings report: %s\n", message.c_str());
        });
        SoakRandom random(seed);
        long long squares = 0;
        int largest = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int n = 0; n < games; ++n) {
            const GamePlan plan = planGame(n, random);
            const std::string fault = playGame(plan, random, store);
            if (!fault.empty()) {
                std::fprintf(stderr, "avix-soak: game %d (%d x %d, %s, seed %u): %s\n", n, plan.rows, plan.cols,
                             plan.level == 0 ? "two players" : ("level " + std::to_string(plan.level)).c_str(), seed,
                             fault.c_str());
                return 1;
            }
            squares += static_cast<long long>(plan.rows) * plan.cols;
            largest = std::max(largest, plan.rows * plan.cols);
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (reports != 0) {
            std::fprintf(stderr, "avix-soak: the settings file was reported %d times\n", reports);
            return 1;
        }
        std::printf("avix-soak: %d games (%lld squares, largest board %d squares; levels 1 to 3 and two players) "
                    "in %.1f s: every score adds up to the board's S-O-S lines\n",
                    games, squares, largest, seconds);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "avix-soak: %s\n", error.what());
        return 1;
    }
}
