// The network game's lines as values: one line of text in, a message or a refusal out, and each
// message back to its one line. docs/network.md describes the lines for anyone's script.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "rules/GameTypes.h"

namespace avix::network {

// The version of the lines below that this game speaks, sent in its hello.
inline constexpr int kNetworkVersion = 1;
// The longest line in bytes, without its line feed; a longer one ends the connection.
inline constexpr std::size_t kLongestNetworkLine = 1024;
// The largest board side either way, as for a game on one computer.
inline constexpr int kLargestNetworkSide = 999;
// A name is cut to this many characters (not bytes), as any player's name is.
inline constexpr int kLongestNetworkName = 8;
// The game code's digits.
inline constexpr std::size_t kCodeDigits = 4;
// The largest version number a hello may carry (a later game's version, refused as another one).
inline constexpr int kLargestVersion = 999999;

// Why one side refuses the other, each the one word of a "refused" line.
enum class Refusal {
    Version,
    Code,
    Full,
    Occupied,
    Turn,
    Letter,
    Square,
    Order,
    Line,
    Flood,
    Silent,
    Command,
};

// "avix VERSION CODE": the first line each way; the code is the four digits as typed ("0427").
struct Hello {
    int version = kNetworkVersion;
    std::string code;
    bool operator==(const Hello&) const = default;
};
// "name NAME": the sender's name, trimmed and at most eight characters.
struct Name {
    std::string name;
    bool operator==(const Name&) const = default;
};
// "board ROWS COLS": the host's board.
struct BoardSize {
    int rows = 0, cols = 0;
    bool operator==(const BoardSize&) const = default;
};
// "place ROW COL LETTER": a placement, the square counted from 1 both ways.
struct Place {
    int row = 0, col = 0;
    Letter letter = Letter::None;
    bool operator==(const Place&) const = default;
};
// "resign": the sender ends the game with the score as it stands.
struct Resign {
    bool operator==(const Resign&) const = default;
};
// "ping": the heartbeat.
struct Ping {
    bool operator==(const Ping&) const = default;
};
// "refused REASON": the sender refuses the connection and closes it.
struct Refused {
    Refusal reason = Refusal::Command;
    bool operator==(const Refused&) const = default;
};

using Message = std::variant<Hello, Name, BoardSize, Place, Resign, Ping, Refused>;

// A line that is none of the above: the refusal to send for it, and a few words saying what
// was wrong with it for a log or a check's report.
struct BadLine {
    Refusal reason = Refusal::Command;
    std::string detail;
};

using Parsed = std::variant<Message, BadLine>;

// Reads one line without its line feed (a final carriage return is dropped). Checks the line's
// form only: the bytes (at most the longest line, UTF-8, no NUL or other control character),
// one blank between words, the words and the numbers (decimal, no sign, no leading zero, in
// range). Whether a move fits the board and the turn is the session's to say.
Parsed parse(std::string_view line);

// The line for a message, without its line feed. A name is trimmed and cut as parse() would.
std::string format(const Message& message);

// The refusal's word in a "refused" line ("occupied"), and the word's refusal.
std::string_view refusalWord(Refusal reason);
std::optional<Refusal> refusalNamed(std::string_view word);

// The player's message for a refusal, whichever side sent it.
std::string refusalMessage(Refusal reason);
// The player's message for a connection gone without a resign or a refusal.
std::string lostMessage(std::string_view peerName);

// A name as a player may be shown it: trimmed of blanks, cut to eight characters and trimmed
// again; empty when it is empty or is not clean UTF-8 text (no control character).
std::string cleanName(std::string_view name);

// A line from the network as it may be printed in a report: printable ASCII as it is, every
// other byte as \xNN, at most `longest` bytes of it followed by "..." when cut.
std::string shownLine(std::string_view line, std::size_t longest = 60);

} // namespace avix::network
