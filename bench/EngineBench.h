// Registers the engine's benchmarks: MatchDetect, ComputerMove and SelfPlayGame on every board size.
#pragma once

namespace avix::bench {

void registerEngineBenchmarks();

} // namespace avix::bench
