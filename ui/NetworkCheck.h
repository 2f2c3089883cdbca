// The network game's check runs, for the package's tests and anyone's scripts: a whole game
// between two games of this program over the real sockets, and a host another program can join.
#pragma once

namespace avix {

// Host and joiner in this process over 127.0.0.1, level 1 playing both sides on a 3 x 3 board,
// each side's result filed into a high score list of its own in a folder made for the run.
// Prints each side's final score and "check: passed", or what failed; 0 only when it passed.
int runNetworkCheck();

// Hosts one game on 127.0.0.1 at a port the system chooses, 3 x 3, level 1 playing the host's
// side; prints "host: 127.0.0.1 PORT CODE", then a line for each refusal, and ends when the
// connection ends: 0 when it ended cleanly (the game played out, a close, or a refusal made).
int runHostCheck();

} // namespace avix
