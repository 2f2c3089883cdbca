// Registers the engine's clock benchmarks: the time from a "go expert" line to its answer, through
// the real avix-engine binary, on the largest board it allows and on the tournament's 12 x 20.
#pragma once

namespace avix::bench {

void registerEngineClockBenchmarks();

} // namespace avix::bench
