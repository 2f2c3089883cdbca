// One end of the delayed link, run by the test inside a network namespace of its own.
#pragma once

namespace avix::test {

int runLinePeer(int argc, char* argv[]);

} // namespace avix::test
