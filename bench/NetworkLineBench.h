// Registers NetworkPlacement: a placement line from one side's send to its arrival at the other
// side's handler, over loopback through the game's own sockets.
#pragma once

namespace avix::bench {

void registerNetworkLineBenchmarks();

} // namespace avix::bench
