// One end of the delayed link.
#include "network/sockets/LinePeer.h"

namespace avix::test {

int runLinePeer(int, char*[]) { return 2; }

} // namespace avix::test
