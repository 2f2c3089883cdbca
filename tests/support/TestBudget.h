// The Expert's work in tests: 20,000 placements a move (and a 75 ms clock where a test game
// wants one), so that its moves repeat and a test game stays quick.
#pragma once

#include <chrono>

#include "players/ExpertPlayer.h"

namespace avix::test {

inline constexpr ExpertPlayer::Budget kTestBudget{20000, std::chrono::milliseconds(75)};

} // namespace avix::test
