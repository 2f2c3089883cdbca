// Registers BoardRepaint: repainting one square of a big board that holds many match lines.
#pragma once

namespace avix::bench {

void registerBoardRepaintBenchmarks();

} // namespace avix::bench
