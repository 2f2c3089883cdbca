// One end of the delayed link, run by the delay test inside a network namespace of its own:
//   --peer host PING_MS                 hosts on a port of the system's choice, says "port N",
//                                       echoes each placement and pings every PING_MS
//   --peer join ADDRESS PORT ROUNDS PING_MS PINGS LIMIT_MS
//                                       joins, times ROUNDS placements there and back
//                                       ("round-trip MS"), then pings PINGS times and says the
//                                       longest wait between two lines from the host ("longest-gap MS")
// Each says "closed WHY" or "failed WHY" when its connection ends, and gives up after
// a few minutes.
#pragma once

namespace avix::test {

int runLinePeer(int argc, char* argv[]);

} // namespace avix::test
