// The network game's lines cut from bytes that come in any pieces, none longer than the limit.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/LineSplitter.h"
#include "support/CaseNames.h"

using avix::network::kLongestNetworkLine;
using avix::network::LineSplitter;

namespace {

struct Split {
    std::vector<std::string> lines;
    bool tooLong = false;
};

// Feeds the pieces one after another and gathers every line they give.
Split splitPieces(const std::vector<std::string>& pieces)
{
    LineSplitter splitter;
    Split split;
    for (const std::string& piece : pieces) {
        LineSplitter::Lines lines = splitter.feed(piece);
        split.lines.insert(split.lines.end(), lines.whole.begin(), lines.whole.end());
        split.tooLong = lines.tooLong;
    }
    return split;
}

struct SplitCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    bool tooLong;
};

std::string many(std::size_t count, char c = 'x') { return std::string(count, c); }

std::vector<SplitCase> splitCases()
{
    const std::size_t longest = kLongestNetworkLine;
    return {
        {"two lines", "ping\nplace 1 2 S\n", {"ping", "place 1 2 S"}, false},
        {"carriage return before the line feed dropped", "ping\r\nname Ann\r\n", {"ping", "name Ann"}, false},
        {"empty lines", "\n\r\n\n", {"", "", ""}, false},
        {"carriage return inside a line kept", "pi\rng\n", {"pi\rng"}, false},
        {"two carriage returns keep one", "ping\r\r\n", {"ping\r"}, false},
        {"an unended line is not given", "ping\nplace", {"ping"}, false},
        {"UTF-8 name", "name Zo\xc3\xab\xe2\x82\xac\n", {"name Zo\xc3\xab\xe2\x82\xac"}, false},
        {"longest line", many(longest) + "\n", {many(longest)}, false},
        {"longest line with a carriage return", many(longest) + "\r\n", {many(longest)}, false},
        {"one byte too long", "ping\n" + many(longest + 1) + "\n", {"ping"}, true},
        {"one byte too long before a carriage return", many(longest + 1) + "\r\n", {}, true},
        {"longest line and a carriage return inside", many(longest) + "\rx\n", {}, true},
        {"too long without an end", many(5 * longest), {}, true},
        {"nothing read after a line too long", many(longest + 1) + "\nping\nping\n", {}, true},
    };
}

class LineSplitterCases : public testing::TestWithParam<SplitCase> {};

TEST_P(LineSplitterCases, GivesTheSameLinesInOnePiece)
{
    const Split split = splitPieces({GetParam().bytes});
    EXPECT_EQ(split.lines, GetParam().lines);
    EXPECT_EQ(split.tooLong, GetParam().tooLong);
}

TEST_P(LineSplitterCases, GivesTheSameLinesWhenCutAtAnyByte)
{
    const std::string& bytes = GetParam().bytes;
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        const Split split = splitPieces({bytes.substr(0, cut), bytes.substr(cut)});
        EXPECT_EQ(split.lines, GetParam().lines) << "cut at " << cut;
        EXPECT_EQ(split.tooLong, GetParam().tooLong) << "cut at " << cut;
    }
}

TEST_P(LineSplitterCases, GivesTheSameLinesAByteAtATime)
{
    std::vector<std::string> bytes;
    for (const char c : GetParam().bytes)
        bytes.emplace_back(1, c);
    const Split split = splitPieces(bytes);
    EXPECT_EQ(split.lines, GetParam().lines);
    EXPECT_EQ(split.tooLong, GetParam().tooLong);
}

INSTANTIATE_TEST_SUITE_P(Bytes, LineSplitterCases, testing::ValuesIn(splitCases()),
                         [](const auto& info) { return avix::test::caseName(info.param.name); });

TEST(LineSplitter, ReadsNothingMoreOnceALineWasTooLong)
{
    LineSplitter splitter;
    EXPECT_TRUE(splitter.feed(many(kLongestNetworkLine + 1)).tooLong);
    const LineSplitter::Lines later = splitter.feed("\nping\n");
    EXPECT_TRUE(later.whole.empty());
    EXPECT_TRUE(later.tooLong);
    EXPECT_EQ(splitter.pending(), 0u);
}

TEST(LineSplitter, KeepsNoMoreThanTheLimitOfAnUnendedLine)
{
    LineSplitter splitter;
    splitter.feed(many(kLongestNetworkLine) + "\r");
    EXPECT_EQ(splitter.pending(), kLongestNetworkLine + 1);
    EXPECT_FALSE(splitter.tooLong());
    EXPECT_EQ(splitter.feed("\n").whole, std::vector<std::string>{many(kLongestNetworkLine)});
    EXPECT_EQ(splitter.pending(), 0u);
}

TEST(LineSplitter, TakesAShorterLimit)
{
    LineSplitter splitter(4);
    EXPECT_EQ(splitter.feed("ping\n").whole, std::vector<std::string>{"ping"});
    EXPECT_TRUE(splitter.feed("pings\n").tooLong);
}

} // namespace
