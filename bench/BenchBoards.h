// The board sizes every size-dependent benchmark runs on, and how a benchmark names them.
#pragma once

#include <array>
#include <string>

namespace avix::bench {

struct BenchBoard {
    int cols = 0, rows = 0;
    std::string name() const { return std::to_string(cols) + "x" + std::to_string(rows); }
};

// The smallest board a window allows, a 1920 x 1080 screen's and a 4K screen's.
inline constexpr std::array<BenchBoard, 3> kBenchBoards{{{11, 7}, {48, 27}, {144, 78}}};

} // namespace avix::bench
