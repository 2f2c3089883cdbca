// Lines a peer of the network game might send that are no line of the game, each with the
// refusal it earns: for the reader's tests, the session's and the fuzzer's seeds.
#pragma once

#include <ostream>
#include <string>

#include "protocol/NetworkProtocol.h"

namespace avix::test {

struct HostileLine {
    const char* what;
    std::string line;
    network::Refusal reason;
};

// A failing case is named by what it is, not by its bytes.
inline void PrintTo(const HostileLine& line, std::ostream* out) { *out << line.what; }

inline std::string withByte(std::string text, std::size_t at, char byte)
{
    text.insert(at, 1, byte);
    return text;
}

inline const HostileLine kHostileLines[] = {
    {"empty", "", network::Refusal::Command},
    {"unknown command", "move 1 1 S", network::Refusal::Command},
    {"upper case command", "PLACE 1 1 S", network::Refusal::Command},
    {"leading blank", " ping", network::Refusal::Command},
    {"trailing blank", "ping ", network::Refusal::Command},
    {"two blanks", "place 1  1 S", network::Refusal::Command},
    {"tab between words", "place\t1 1 S", network::Refusal::Command},
    {"ping with a word", "ping 1", network::Refusal::Command},
    {"resign with a word", "resign now", network::Refusal::Command},
    {"place with too few words", "place 1 1", network::Refusal::Command},
    {"place with too many words", "place 1 1 S S", network::Refusal::Command},
    {"row zero", "place 0 1 S", network::Refusal::Square},
    {"column past the largest board", "place 1 1000 S", network::Refusal::Square},
    {"row of twenty digits", "place 99999999999999999999 1 S", network::Refusal::Square},
    {"negative row", "place -1 1 S", network::Refusal::Command},
    {"row with a plus", "place +1 1 S", network::Refusal::Command},
    {"row with a leading zero", "place 01 1 S", network::Refusal::Command},
    {"row in hexadecimal", "place 0x1 1 S", network::Refusal::Command},
    {"lower case letter", "place 1 1 s", network::Refusal::Letter},
    {"letter X", "place 1 1 X", network::Refusal::Letter},
    {"two letters", "place 1 1 SO", network::Refusal::Letter},
    {"board of zero rows", "board 0 3", network::Refusal::Command},
    {"board too wide", "board 3 1000", network::Refusal::Command},
    {"board with one number", "board 3", network::Refusal::Command},
    {"hello without a code", "avix 1", network::Refusal::Command},
    {"hello with a three digit code", "avix 1 123", network::Refusal::Command},
    {"hello with a five digit code", "avix 1 12345", network::Refusal::Command},
    {"hello with letters in the code", "avix 1 12a4", network::Refusal::Command},
    {"hello with a leading zero version", "avix 01 1234", network::Refusal::Command},
    {"hello with a huge version", "avix 1000000 1234", network::Refusal::Command},
    {"hello without a version", "avix", network::Refusal::Command},
    {"empty name", "name ", network::Refusal::Command},
    {"blank name", "name     ", network::Refusal::Command},
    {"name with no blank", "name", network::Refusal::Command},
    {"refused without a reason", "refused", network::Refusal::Command},
    {"refused for an unknown reason", "refused bored", network::Refusal::Command},
    {"NUL at the start", withByte("ping", 0, '\0'), network::Refusal::Command},
    {"NUL in the middle", withByte("place 1 1 S", 6, '\0'), network::Refusal::Command},
    {"NUL at the end", withByte("ping", 4, '\0'), network::Refusal::Command},
    {"CR in the middle", "place 1\r 1 S", network::Refusal::Command},
    {"CR in a name", "name A\rB", network::Refusal::Command},
    {"escape in a name", "name \x1B[2JAnn", network::Refusal::Command},
    {"DEL in a name", "name Ann\x7F", network::Refusal::Command},
    {"C1 control in a name", "name Ann\xC2\x85", network::Refusal::Command},
    {"split UTF-8 sequence", "name J\xC3", network::Refusal::Command},
    {"split UTF-8 sequence before a blank", "name J\xC3 rgen", network::Refusal::Command},
    {"lone continuation byte",
     "name \x80"
     "Ann",
     network::Refusal::Command},
    {"overlong slash", "name \xC0\xAF", network::Refusal::Command},
    {"overlong NUL", "name A\xC0\x80", network::Refusal::Command},
    {"surrogate", "name \xED\xA0\x80", network::Refusal::Command},
    {"past the last code point", "name \xF4\x90\x80\x80", network::Refusal::Command},
    {"Latin-1 byte", "name J\xFCrgen", network::Refusal::Command},
    {"1025 bytes", "name " + std::string(1020, 'A'), network::Refusal::Line},
    {"1025 bytes of which the last is CR", "name " + std::string(1019, 'A') + "\r", network::Refusal::Line},
};

} // namespace avix::test
