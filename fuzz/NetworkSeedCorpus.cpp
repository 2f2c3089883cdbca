// Writes the network fuzzer's seed corpus: whole games from either side, a game with waits in
// it, and each hostile line after a good opening. An input's first byte says which side the
// session is (bit 0: the host) and whether it plays its own moves (bit 1); its lines follow.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/HostileNetworkLines.h"

namespace {

bool writeSeed(const std::string& folder, const std::string& name, char mode, const std::vector<std::string>& lines)
{
    std::string bytes(1, mode);
    for (std::size_t i = 0; i < lines.size(); ++i)
        bytes += (i == 0 ? "" : "\n") + lines[i];
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

// The peer's lines of a 3 x 4 game against a session that plays the first empty square each turn.
const std::vector<std::string> kJoinerLines = {"avix 1 0427", "name Jo", "place 1 2 O", "place 1 4 O", "place 2 2 O",
                                               "place 2 4 O", "ping",    "place 3 2 O", "place 3 4 O", "resign"};
const std::vector<std::string> kHostLines = {"avix 1 0427", "name Ann",    "board 3 3", "place 1 1 S", "place 1 3 S",
                                             "place 2 2 O", "place 3 1 S", "ping",      "place 3 3 S", "refused turn"};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    bool written = writeSeed(folder, "host-plays", 3, kJoinerLines) && writeSeed(folder, "joiner-plays", 2, kHostLines)
                   && writeSeed(folder, "host-watches", 1, kJoinerLines)
                   && writeSeed(folder, "joiner-waits", 0, {"avix 1 0427", "~", "name Ann", "~", "~", "board 3 3"})
                   && writeSeed(folder, "another-version", 1, {"avix 2 0427 more"})
                   && writeSeed(folder, "flood", 1, std::vector<std::string>(120, "ping"));
    int n = 0;
    for (const auto& hostile : avix::test::kHostileLines) {
        std::vector<std::string> lines = kHostLines;
        lines.resize(5);
        lines.push_back(hostile.line);
        written = written && writeSeed(folder, "hostile-" + std::to_string(++n), 2, lines);
    }
    if (!written)
        return 1;
    std::printf("seed corpus written to %s\n", folder.c_str());
    return 0;
}
