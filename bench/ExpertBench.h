// Registers the Expert's benchmarks: one move in the opening, the middle and the endgame of a
// 12 x 20 and a 144 x 78 board, and the mean and slowest move over whole games on 12 x 20.
#pragma once

namespace avix::bench {

void registerExpertBenchmarks();

} // namespace avix::bench
