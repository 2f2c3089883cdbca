// Registers the Expert's benchmarks: one move in the opening, the middle and the endgame of a
// 12 x 20 and a 144 x 78 board, the mean and slowest move over whole games on 12 x 20, and the
// grid copied for 64 threads on the largest board.
#pragma once

namespace avix::bench {

void registerExpertBenchmarks();

} // namespace avix::bench
