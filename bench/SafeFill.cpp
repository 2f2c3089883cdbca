// Filling a board with safe moves on the planners' grid.
#include "bench/SafeFill.h"

#include "core/LcgRandom.h"
#include "players/PlanGrid.h"

namespace avix::bench {

std::string stageName(Stage stage)
{
    switch (stage) {
    case Stage::Empty: return "empty";
    case Stage::Opening: return "opening";
    case Stage::Middle: return "middle";
    case Stage::Endgame: return "endgame";
    }
    return {};
}

Board safeFilled(int rows, int cols, Stage stage, int mostLetters)
{
    Board board(rows, cols);
    PlanGrid grid(board, 0, 0);
    LcgRandom random(21);
    const int squares = board.squares();
    auto done = [&] {
        if (mostLetters > 0 && squares - grid.emptyCount() >= mostLetters)
            return true;
        switch (stage) {
        case Stage::Empty: return true;
        case Stage::Opening: return grid.emptyCount() <= squares - squares / 20;
        case Stage::Middle: return grid.emptyCount() <= squares / 2;
        case Stage::Endgame: return false;
        }
        return true;
    };
    while (!done() && !grid.safeCells().empty()) {
        const auto& safe = grid.safeCells();
        const PlanGrid::Cell c =
            safe[static_cast<std::size_t>(random.next() * static_cast<float>(safe.size())) % safe.size()];
        grid.play(c, grid.safeLetter(c));
    }
    for (int square = 0; square < squares; ++square)
        board.set(square, grid.at(grid.cellOf(square)));
    return board;
}

} // namespace avix::bench
