// How much more room the timing bounds of window tests get when built with the sanitizers.
#pragma once

namespace avix::test {

// The bounds catch work done in slow ways (a whole board rebuilt, every line stroked); the
// benchmarks hold the real targets. The sanitizers make each allocation and memory access
// several times dearer, and the sanitizer run shares the machine with other tests.
#ifdef __SANITIZE_ADDRESS__
inline constexpr int kTimingSlack = 4;
#else
inline constexpr int kTimingSlack = 1;
#endif

} // namespace avix::test
