// The network game's check runs, for the package's tests and anyone's scripts: a whole game
// between two games of this program over the real sockets, and a host another program can join.
#pragma once

#include <string>

namespace avix {

// Host and joiner in this process over 127.0.0.1, level 1 playing both sides on a 3 x 3 board,
// each side's result filed into a high score list of its own in a folder made for the run.
// Prints each side's final score and "check: passed", or what failed; 0 only when it passed.
int runNetworkCheck();

// Hosts one game at a port the system chooses (listening on every address; 127.0.0.1 is the one
// it names), 3 x 3, level 1 playing the host's side; prints "host: 127.0.0.1 PORT CODE", then a
// line for each placement (as the join check's), for each refusal, and the game's final score,
// and ends when the connection ends: 0 when it ended cleanly (the game played out, a close, or a
// refusal made).
int runHostCheck();

// Joins the game hosted at the address and port with its four-digit code, level 1 playing the
// joiner's side; prints "sent ROW COL LETTER at MS" for each placement it sends and "shown ROW
// COL LETTER at MS" for each of the host's it has taken (the wall clock in milliseconds), then
// "joiner: " and the final score, and "check: passed" or what failed; 0 only when the game was
// played to a full board. The host check prints the same placement lines for its side.
int runJoinCheck(const std::string& address, const std::string& port, const std::string& code);

} // namespace avix
