// How much of a long benchmark the smoke test runs: AVIX_BENCH_SLICE=n asks for a short slice of
// n steps (placements, rows, moves); unset, every benchmark runs its whole load.
#pragma once

#include <algorithm>
#include <cstdlib>

namespace avix::bench {

// The slice asked for, or 0 for the whole load.
inline int benchSlice()
{
    if (const char* text = std::getenv("AVIX_BENCH_SLICE"); text && *text)
        return std::max(1, std::atoi(text));
    return 0;
}

} // namespace avix::bench
