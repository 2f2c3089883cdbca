// Registers BoardBuild: setting up, building and first painting the real board offscreen.
#pragma once

namespace avix::bench {

void registerBoardBuildBenchmarks();

} // namespace avix::bench
