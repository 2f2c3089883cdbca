// Reading a protocol line: the words, the numbers, and a plain reason for anything else.
#include "protocol/EngineProtocol.h"

#include <charconv>
#include <vector>

namespace avix::protocol {

namespace {

std::vector<std::string_view> wordsOf(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos)
            break;
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// A whole number of decimal digits only (no sign, no blanks) from low to high.
bool numberIn(std::string_view word, long long low, long long high, long long& value)
{
    if (word.empty() || word.size() > 18 || word.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    std::from_chars(word.data(), word.data() + word.size(), value);
    return value >= low && value <= high;
}

Refusal refuse(std::string reason) { return Refusal{std::move(reason)}; }

const CommandForm& formOf(std::string_view name)
{
    for (const CommandForm& form : kCommandForms)
        if (form.name == name)
            return form;
    return kCommandForms[0];
}

// "new takes ROWS COLS", "quit takes nothing": the refusal of a command given the wrong words.
Refusal refuseForm(std::string_view name)
{
    const CommandForm& form = formOf(name);
    return refuse(std::string(form.name) + " takes "
                  + (form.arguments.empty() ? "nothing" : std::string(form.arguments)));
}

std::string levelRule() { return "LEVEL is " + computerNames(" or "); }
constexpr const char* kLetterRule = "LETTER is S or O";

Command parseNew(const std::vector<std::string_view>& w)
{
    if (w.size() != 3)
        return refuseForm("new");
    long long rows = 0, cols = 0;
    if (!numberIn(w[1], 1, kLargestSide, rows) || !numberIn(w[2], 1, kLargestSide, cols))
        return refuse("ROWS and COLS are whole numbers from 1 to " + std::to_string(kLargestSide));
    return NewGame{static_cast<int>(rows), static_cast<int>(cols)};
}

Command parsePlay(const std::vector<std::string_view>& w)
{
    if (w.size() != 4)
        return refuseForm("play");
    long long row = 0, col = 0;
    if (!numberIn(w[1], 0, kLargestSide - 1, row) || !numberIn(w[2], 0, kLargestSide - 1, col))
        return refuse("ROW and COL are whole numbers from 0");
    if (w[3] != "S" && w[3] != "O")
        return refuse(kLetterRule);
    return Play{static_cast<int>(row), static_cast<int>(col), w[3] == "S" ? Letter::S : Letter::O};
}

Command parseGo(const std::vector<std::string_view>& w)
{
    if (w.size() != 2 && !(w.size() == 4 && w[2] == "movetime"))
        return refuseForm("go");
    const auto kind = computerKindNamed(w[1]);
    if (!kind)
        return refuse(levelRule());
    // Only the Expert searches on a clock: a time given another level is refused, not ignored.
    if (w.size() == 4 && *kind != ComputerKind{Level::Expert})
        return refuse("movetime is for the Expert");
    long long ms = 0;
    if (w.size() == 4 && !numberIn(w[3], 1, kLongestMovetimeMs, ms))
        return refuse("MS is a whole number of milliseconds from 1 to " + std::to_string(kLongestMovetimeMs));
    return Go{*kind, static_cast<int>(ms)};
}

Command parseThreads(const std::vector<std::string_view>& w)
{
    long long value = 0;
    if (w.size() != 2 || !numberIn(w[1], 1, ExpertPlayer::kMostThreads, value))
        return refuse("threads takes a whole number from 1 to " + std::to_string(ExpertPlayer::kMostThreads));
    return Threads{static_cast<int>(value)};
}

Command parseSeed(const std::vector<std::string_view>& w)
{
    long long value = 0;
    if (w.size() != 2 || !numberIn(w[1], 0, 4294967295LL, value))
        return refuse("seed takes a whole number from 0 to 4294967295");
    return Seed{static_cast<std::uint32_t>(value)};
}

} // namespace

std::string helpText()
{
    std::string text = "commands:";
    for (const CommandForm& form : kCommandForms) {
        text += text.back() == ':' ? " " : " | ";
        text += form.name;
        // Appended, not " " + std::string(...): GCC 12 at -O3 wrongly warns of an overlapping copy
        // there (-Wrestrict).
        if (!form.arguments.empty()) {
            text += ' ';
            text += form.arguments;
        }
    }
    return text + "; " + levelRule() + "; " + kLetterRule;
}

Command parse(std::string_view line)
{
    // Measured as it came, CR and all: a reader keeps only one character past the longest line,
    // so a CR there may stand for anything that followed it.
    if (line.size() > kLongestLine)
        return refuse("line longer than " + std::to_string(kLongestLine) + " characters");
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (line.find('\0') != std::string_view::npos)
        return refuse("line holds a NUL character");
    const std::vector<std::string_view> w = wordsOf(line);
    if (w.empty())
        return Blank{};
    if (w[0] == "new")
        return parseNew(w);
    if (w[0] == "play")
        return parsePlay(w);
    if (w[0] == "go")
        return parseGo(w);
    if (w[0] == "seed")
        return parseSeed(w);
    if (w[0] == "threads")
        return parseThreads(w);
    if (w[0] == "quit")
        return w.size() == 1 ? Command{Quit{}} : refuseForm("quit");
    if (w[0] == "stop")
        return w.size() == 1 ? Command{Stop{}} : refuseForm("stop");
    if (w[0] == "help")
        return w.size() == 1 ? Command{Help{}} : refuseForm("help");
    return refuse("unknown command");
}

} // namespace avix::protocol
