// Reading and writing the network game's lines: the bytes, the words, the numbers, the name.
#include "protocol/NetworkProtocol.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <vector>

#include "core/Text.h"
#include "core/Utf8.h"

namespace avix::network {

namespace {

constexpr std::array<std::string_view, 12> kRefusalWords = {
    "version", "code", "full", "occupied", "turn", "letter", "square", "order", "line", "flood", "silent", "command",
};

BadLine bad(Refusal reason, std::string detail) { return BadLine{reason, std::move(detail)}; }

bool isControl(char32_t cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0); }

// What is wrong with the bytes of a text, or nothing: UTF-8 throughout, no control character.
std::optional<std::string> textFault(std::string_view text)
{
    while (!text.empty()) {
        const Utf8Step step = decodeUtf8(text);
        if (!step.codePoint)
            return "the line is not UTF-8";
        if (*step.codePoint == 0)
            return "the line holds a NUL character";
        if (isControl(*step.codePoint))
            return "the line holds a control character";
        text.remove_prefix(step.length);
    }
    return std::nullopt;
}

// The words between single blanks; nothing when a blank leads, trails or follows a blank.
std::optional<std::vector<std::string_view>> wordsOf(std::string_view line)
{
    std::vector<std::string_view> words;
    for (std::size_t start = 0;;) {
        const std::size_t blank = line.find(' ', start);
        const std::string_view word = line.substr(start, blank == std::string_view::npos ? line.npos : blank - start);
        if (word.empty())
            return std::nullopt;
        words.push_back(word);
        if (blank == std::string_view::npos)
            return words;
        start = blank + 1;
    }
}

enum class Number { Read, NotANumber, OutOfRange };

// Decimal digits only, no sign, no leading zero but in "0" itself, from low to high.
Number numberIn(std::string_view word, int low, int high, int& value)
{
    if (word.empty() || word.find_first_not_of("0123456789") != std::string_view::npos
        || (word.size() > 1 && word[0] == '0'))
        return Number::NotANumber;
    if (word.size() > 9)
        return Number::OutOfRange;
    std::from_chars(word.data(), word.data() + word.size(), value);
    return value >= low && value <= high ? Number::Read : Number::OutOfRange;
}

std::string sideRule() { return "whole numbers from 1 to " + std::to_string(kLargestNetworkSide); }

Parsed parseHello(const std::vector<std::string_view>& w)
{
    int version = 0;
    if (w.size() < 2 || numberIn(w[1], 0, kLargestVersion, version) != Number::Read)
        return bad(Refusal::Command, "avix takes VERSION CODE");
    // Another version may say more or less after its number: it is refused for the version alone.
    if (version != kNetworkVersion)
        return Message{Hello{version, {}}};
    if (w.size() != 3 || w[2].size() != kCodeDigits || w[2].find_first_not_of("0123456789") != std::string_view::npos)
        return bad(Refusal::Command, "avix takes VERSION CODE, the code four digits");
    return Message{Hello{version, std::string(w[2])}};
}

Parsed parseName(std::string_view line)
{
    const std::string name = cleanName(line.substr(std::string_view("name ").size()));
    if (name.empty())
        return bad(Refusal::Command, "the name is empty");
    return Message{Name{name}};
}

Parsed parseBoard(const std::vector<std::string_view>& w)
{
    int rows = 0, cols = 0;
    if (w.size() != 3 || numberIn(w[1], 1, kLargestNetworkSide, rows) != Number::Read
        || numberIn(w[2], 1, kLargestNetworkSide, cols) != Number::Read)
        return bad(Refusal::Command, "board takes ROWS COLS, " + sideRule());
    return Message{BoardSize{rows, cols}};
}

Parsed parsePlace(const std::vector<std::string_view>& w)
{
    if (w.size() != 4)
        return bad(Refusal::Command, "place takes ROW COL LETTER");
    int row = 0, col = 0;
    const Number readRow = numberIn(w[1], 1, kLargestNetworkSide, row);
    const Number readCol = numberIn(w[2], 1, kLargestNetworkSide, col);
    if (readRow == Number::NotANumber || readCol == Number::NotANumber)
        return bad(Refusal::Command, "ROW and COL are " + sideRule());
    if (readRow == Number::OutOfRange || readCol == Number::OutOfRange)
        return bad(Refusal::Square, "ROW and COL are " + sideRule());
    if (w[3] != "S" && w[3] != "O")
        return bad(Refusal::Letter, "LETTER is S or O");
    return Message{Place{row, col, w[3] == "S" ? Letter::S : Letter::O}};
}

Parsed parseWords(std::string_view line)
{
    const auto words = wordsOf(line);
    if (!words)
        return bad(Refusal::Command, "words are separated by one blank");
    const std::vector<std::string_view>& w = *words;
    if (w[0] == "avix")
        return parseHello(w);
    if (w[0] == "board")
        return parseBoard(w);
    if (w[0] == "place")
        return parsePlace(w);
    if (w[0] == "resign" || w[0] == "ping") {
        if (w.size() != 1)
            return bad(Refusal::Command, std::string(w[0]) + " takes nothing");
        return w[0] == "ping" ? Message{Ping{}} : Message{Resign{}};
    }
    if (w[0] == "refused") {
        const auto reason = w.size() == 2 ? refusalNamed(w[1]) : std::nullopt;
        if (!reason)
            return bad(Refusal::Command, "refused takes one known REASON");
        return Message{Refused{*reason}};
    }
    return bad(Refusal::Command, "unknown command");
}

std::string letterWord(Letter letter) { return letter == Letter::S ? "S" : "O"; }

} // namespace

Parsed parse(std::string_view line)
{
    if (line.size() > kLongestNetworkLine)
        return bad(Refusal::Line, "the line is longer than " + std::to_string(kLongestNetworkLine) + " bytes");
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (auto fault = textFault(line))
        return bad(Refusal::Command, std::move(*fault));
    if (line.empty())
        return bad(Refusal::Command, "the line is empty");
    // A name is text to the line's end, blanks and all.
    if (line.starts_with("name "))
        return parseName(line);
    return parseWords(line);
}

std::string format(const Message& message)
{
    struct Writer {
        std::string operator()(const Hello& m) const
        {
            return "avix " + std::to_string(m.version) + (m.code.empty() ? "" : " " + m.code);
        }
        std::string operator()(const Name& m) const { return "name " + cleanName(m.name); }
        std::string operator()(const BoardSize& m) const
        {
            return "board " + std::to_string(m.rows) + " " + std::to_string(m.cols);
        }
        std::string operator()(const Place& m) const
        {
            return "place " + std::to_string(m.row) + " " + std::to_string(m.col) + " " + letterWord(m.letter);
        }
        std::string operator()(const Resign&) const { return "resign"; }
        std::string operator()(const Ping&) const { return "ping"; }
        std::string operator()(const Refused& m) const { return "refused " + std::string(refusalWord(m.reason)); }
    };
    return std::visit(Writer{}, message);
}

std::string_view refusalWord(Refusal reason) { return kRefusalWords[static_cast<std::size_t>(reason)]; }

std::optional<Refusal> refusalNamed(std::string_view word)
{
    for (std::size_t i = 0; i < kRefusalWords.size(); ++i)
        if (kRefusalWords[i] == word)
            return static_cast<Refusal>(i);
    return std::nullopt;
}

std::string refusalMessage(Refusal reason)
{
    switch (reason) {
    case Refusal::Version: return "The other computer plays another version of the network game.";
    case Refusal::Code: return "The game code is wrong.";
    case Refusal::Full: return "This game already has two players.";
    case Refusal::Line:
    case Refusal::Flood:
    case Refusal::Silent: return "The other computer sent something that is not part of the game.";
    default: return "The other computer sent a move this game cannot take.";
    }
}

std::string lostMessage(std::string_view peerName)
{
    return "The connection to " + std::string(peerName) + " was lost.";
}

std::string cleanName(std::string_view name)
{
    if (textFault(name))
        return {};
    std::string_view rest = trimSpaces(name);
    std::size_t bytes = 0;
    for (int chars = 0; chars < kLongestNetworkName && bytes < rest.size(); ++chars)
        bytes += decodeUtf8(rest.substr(bytes)).length;
    return std::string(trimSpaces(rest.substr(0, bytes)));
}

std::string shownLine(std::string_view line, std::size_t longest)
{
    std::string shown;
    for (std::size_t i = 0; i < line.size() && i < longest; ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += static_cast<char>(byte);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        }
    }
    return line.size() > longest ? shown + "..." : shown;
}

} // namespace avix::network
