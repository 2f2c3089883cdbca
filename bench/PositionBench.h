// Registers the position's benchmarks: a move applied and undone, and a copy.
#pragma once

namespace avix::bench {

void registerPositionBenchmarks();

} // namespace avix::bench
