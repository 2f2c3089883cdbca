// Boards filled by safe moves from empty, as the Expert's games fill them: the positions the
// Expert's benchmarks search, each stage of a game on any board size.
#pragma once

#include <string>

#include "rules/Board.h"

namespace avix::bench {

enum class Stage { Empty, Opening, Middle, Endgame };

// "empty", "opening", "middle", "endgame".
std::string stageName(Stage stage);

// Safe moves at random (a fixed seed) from an empty board: a twentieth of the squares for the
// opening, half of them for the middle, and until no safe square is left for the endgame, where
// every move hands something over. A safe move makes no match and leaves none to make, so the
// letters can be played in any order, every placement passing the turn. A cap above zero stops
// the filling after that many letters (a short slice of a huge board's set-up).
Board safeFilled(int rows, int cols, Stage stage, int mostLetters = 0);

} // namespace avix::bench
