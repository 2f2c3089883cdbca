// The engine protocol: every command, its answers, and the lines it refuses without changing anything.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "support/TestBudget.h"
#include "protocol/EngineInput.h"
#include "protocol/EngineSession.h"
#include "support/CaseNames.h"
#include "protocol/LineReader.h"

using namespace avix;
using namespace avix::protocol;

namespace {

std::string answer(EngineSession& session, const std::string& line) { return session.answer(line).value_or("<none>"); }

// The board as rows of S, O and '.', to see that a refusal changed nothing.
std::string boardOf(const EngineSession& session)
{
    if (!session.position())
        return "<no game>";
    const Position& p = *session.position();
    std::string text;
    for (int square = 0; square < p.squares(); ++square)
        text += p.at(square) == Letter::S ? 'S' : p.at(square) == Letter::O ? 'O' : '.';
    return text + " " + std::to_string(p.score(Player::One)) + ":" + std::to_string(p.score(Player::Two))
           + (p.toMove() == Player::One ? " 1" : " 2");
}

TEST(EngineProtocol, PlayAnswersTheMatchesMadeAndKeepsTheTurnAfterAMatch)
{
    EngineSession session;
    EXPECT_EQ(answer(session, "new 3 3"), "ok");
    EXPECT_EQ(answer(session, "play 0 0 S"), "ok 0");
    EXPECT_EQ(answer(session, "play 0 2 S"), "ok 0");
    EXPECT_EQ(answer(session, "play 0 1 O"), "ok 1");
    // Player 1 made the match and is still on turn.
    EXPECT_EQ(boardOf(session), "SOS...... 1:0 1");
    EXPECT_EQ(answer(session, "play 2 2 O"), "ok 0");
    EXPECT_EQ(boardOf(session), "SOS.....O 1:0 2");
}

TEST(EngineProtocol, GoAnswersAMoveWithoutPlayingIt)
{
    // The Expert's default work without its clock, so that a slow build answers the same.
    EngineSession session(ExpertPlayer::Budget{test::kTestBudget.placements, std::chrono::hours(1)});
    answer(session, "new 3 3");
    answer(session, "play 0 0 S");
    answer(session, "play 0 2 S");
    for (const char* level : {"high", "expert"})
        EXPECT_EQ(answer(session, std::string("go ") + level), "move 0 1 O") << level;
    EXPECT_EQ(boardOf(session), "S.S...... 0:0 1");
    for (const char* level : {"medium", "low", "safe", "parity"})
        EXPECT_EQ(answer(session, std::string("go ") + level).rfind("move ", 0), 0u) << level;
}

TEST(EngineProtocol, SeedMakesGoRepeatable)
{
    EngineSession a, b;
    for (EngineSession* s : {&a, &b}) {
        answer(*s, "seed 12345");
        answer(*s, "new 7 11");
    }
    for (int move = 0; move < 20; ++move) {
        const std::string moveA = answer(a, "go low");
        ASSERT_EQ(moveA, answer(b, "go low"));
        const std::string play = "play" + moveA.substr(4);
        ASSERT_EQ(answer(a, play).substr(0, 2), "ok");
        answer(b, play);
    }
}

TEST(EngineProtocol, QuitAnswersAndEndsTheSession)
{
    EngineSession session;
    EXPECT_FALSE(session.quitting());
    EXPECT_EQ(answer(session, "quit"), "ok");
    EXPECT_TRUE(session.quitting());
}

TEST(EngineProtocol, BlankLinesGetNoAnswerAndCarriageReturnsAreDropped)
{
    EngineSession session;
    EXPECT_FALSE(session.answer("").has_value());
    EXPECT_FALSE(session.answer(" \t ").has_value());
    EXPECT_EQ(answer(session, "new 2 2\r"), "ok");
    EXPECT_EQ(answer(session, "  play\t1  1   O "), "ok 0");
}

struct Refused {
    const char* line;
    const char* reason;
};
void PrintTo(const Refused& r, std::ostream* os) { *os << '"' << r.line << '"'; }

// Each refused line on a game with one letter on it, which must stay exactly as it was.
const Refused kRefused[] = {
    {"dance", "unknown command"},
    {"NEW 3 3", "unknown command"},
    {"new 3", "new takes ROWS COLS"},
    {"new 0 3", "ROWS and COLS are whole numbers from 1 to 999"},
    {"new 3 1000", "ROWS and COLS are whole numbers from 1 to 999"},
    {"new -3 3", "ROWS and COLS are whole numbers from 1 to 999"},
    {"new 99999999999999999999999999 3", "ROWS and COLS are whole numbers from 1 to 999"},
    {"new 3x 3", "ROWS and COLS are whole numbers from 1 to 999"},
    {"play 1 1", "play takes ROW COL LETTER"},
    {"play 1 1 X", "LETTER is S or O"},
    {"play 1 1 s", "LETTER is S or O"},
    {"play 1 1 SO", "LETTER is S or O"},
    {"play a 1 S", "ROW and COL are whole numbers from 0"},
    {"play 1 -1 S", "ROW and COL are whole numbers from 0"},
    {"play 3 0 S", "square 3 0 is off the 3 x 3 board"},
    {"play 0 9 S", "square 0 9 is off the 3 x 3 board"},
    {"play 0 0 O", "square 0 0 is taken"},
    {"go", "go takes LEVEL [movetime MS]"},
    {"go expert movetime", "go takes LEVEL [movetime MS]"},
    {"go expert time 50", "go takes LEVEL [movetime MS]"},
    {"go expert movetime 0", "MS is a whole number of milliseconds from 1 to 600000"},
    {"go expert movetime 600001", "MS is a whole number of milliseconds from 1 to 600000"},
    {"threads", "threads takes a whole number from 1 to 64"},
    {"threads 0", "threads takes a whole number from 1 to 64"},
    {"threads 65", "threads takes a whole number from 1 to 64"},
    {"go grandmaster", "LEVEL is high, medium, low, expert, safe or parity"},
    {"seed", "seed takes a whole number from 0 to 4294967295"},
    {"seed 4294967296", "seed takes a whole number from 0 to 4294967295"},
    {"quit now", "quit takes nothing"},
    {"stop now", "stop takes nothing"},
    {"help me", "help takes nothing"},
    {"go high movetime 50", "movetime is for the Expert"},
    {"go medium movetime 1", "movetime is for the Expert"},
    {"go safe movetime 600000", "movetime is for the Expert"},
    {"go parity movetime 0", "movetime is for the Expert"},
};

class EngineRefusal : public ::testing::TestWithParam<Refused> {};

TEST_P(EngineRefusal, AnswersErrorWithAReasonAndChangesNothing)
{
    EngineSession session;
    answer(session, "new 3 3");
    answer(session, "play 0 0 S");
    const std::string before = boardOf(session);
    EXPECT_EQ(answer(session, GetParam().line), std::string("error ") + GetParam().reason);
    EXPECT_EQ(boardOf(session), before);
    EXPECT_FALSE(session.quitting());
}

// "play 1 -1 S" is Play1Minus1S.
INSTANTIATE_TEST_SUITE_P(Lines, EngineRefusal, ::testing::ValuesIn(kRefused), [](const auto& info) {
    std::string words;
    for (const char* c = info.param.line; *c != '\0'; ++c)
        words += *c == '-' ? std::string(" minus ") : std::string(1, *c);
    return test::caseName(words);
});

TEST(EngineProtocol, HelpNamesEveryCommandOnOneLine)
{
    EngineSession session;
    const std::string help = answer(session, "help");
    EXPECT_EQ(help.find('\n'), std::string::npos);
    // Each command help lists is one the engine knows, and each it knows is listed.
    const std::string_view listed = std::string_view(help).substr(0, help.find(';'));
    for (const char* name : {"new", "play", "go", "threads", "seed", "stop", "quit", "help"}) {
        const bool first = listed.find(std::string(": ") + name) != std::string_view::npos;
        EXPECT_TRUE(first || listed.find(std::string("| ") + name) != std::string_view::npos) << name;
    }
    for (const CommandForm& form : kCommandForms) {
        const Command command = parse(form.name);
        const auto* refused = std::get_if<Refusal>(&command);
        EXPECT_TRUE(!refused || refused->reason != "unknown command") << form.name;
    }
    EXPECT_EQ(help, "commands: new ROWS COLS | play ROW COL LETTER | go LEVEL [movetime MS] | threads N | seed N | "
                    "stop | quit | help; LEVEL is high, medium, low, expert, safe or parity; LETTER is S or O");
}

TEST(EngineProtocol, CommandsBeforeAGameAndOnAFullBoardAreRefused)
{
    EngineSession session;
    EXPECT_EQ(answer(session, "play 0 0 S"), "error no game; start one with new ROWS COLS");
    EXPECT_EQ(answer(session, "go expert"), "error no game; start one with new ROWS COLS");
    answer(session, "new 1 1");
    EXPECT_EQ(answer(session, "play 0 0 O"), "ok 0");
    EXPECT_EQ(answer(session, "go expert"), "error the board is full");
}

TEST(EngineProtocol, ANulOrAnOverlongLineIsRefusedWhole)
{
    EngineSession session;
    answer(session, "new 3 3");
    EXPECT_EQ(answer(session, std::string("play 0 0 S\0 junk", 17)), "error line holds a NUL character");
    EXPECT_EQ(answer(session, "play 0 0 S" + std::string(kLongestLine, ' ')),
              "error line longer than " + std::to_string(kLongestLine) + " characters");
    EXPECT_EQ(boardOf(session), "......... 0:0 1");
}

TEST(LineReader, KeepsAtMostOneCharacterPastTheLongestLine)
{
    std::istringstream in(std::string(100000, 'x') + "\nnew 2 2\nquit");
    const ReadLine first = readLine(in, kLongestLine);
    EXPECT_EQ(first.text.size(), kLongestLine + 1);
    EXPECT_FALSE(first.ended);
    EXPECT_EQ(readLine(in, kLongestLine).text, "new 2 2");
    EXPECT_EQ(readLine(in, kLongestLine).text, "quit"); // a last line without a line feed still counts
    EXPECT_TRUE(readLine(in, kLongestLine).ended);
}

// A line of the longest length, a CR and more text: the reader keeps the CR as the one character
// too many, and the line must not pass as a CR LF line of the longest length.
TEST(LineReader, ALongestLineFollowedByACarriageReturnAndMoreIsRefused)
{
    const std::string longest = "play 0 0 S" + std::string(kLongestLine - 10, ' ');
    std::istringstream in("new 3 3\n" + longest + "\r and more\n" + longest.substr(0, kLongestLine - 1) + "\r\n");
    EngineSession session;
    EXPECT_EQ(session.answer(readLine(in, kLongestLine).text).value_or(""), "ok");
    EXPECT_EQ(session.answer(readLine(in, kLongestLine).text).value_or(""),
              "error line longer than " + std::to_string(kLongestLine) + " characters");
    // One character shorter, the CR of a CR LF line end still fits.
    EXPECT_EQ(session.answer(readLine(in, kLongestLine).text).value_or("").substr(0, 3), "ok ");
}

TEST(LineReader, AnOverlongLineReadFromTheStreamIsRefused)
{
    std::istringstream in("go expert " + std::string(5000, '1') + "\n");
    EngineSession session;
    EXPECT_EQ(session.answer(readLine(in, kLongestLine).text).value_or(""),
              "error line longer than " + std::to_string(kLongestLine) + " characters");
}

} // namespace

// The reader ahead of the commands: in order, never past the commands waiting, a stop consumed
// where it was read and applied to the gos before it alone.
TEST(EngineInput, HandsOnEveryCommandInOrderPastTheMostWaiting)
{
    const int lines = static_cast<int>(EngineInput::kMostWaiting) * 3;
    std::string text;
    for (int k = 0; k < lines; ++k)
        text += "seed " + std::to_string(k) + "\n";
    std::istringstream in(text);
    EngineInput input(in);
    ASSERT_TRUE(input.start());
    for (int k = 0; k < lines; ++k) {
        const EngineInput::Next next = input.next();
        ASSERT_FALSE(next.ended);
        const auto* seed = std::get_if<Seed>(&next.command);
        ASSERT_NE(seed, nullptr) << "command " << k;
        ASSERT_EQ(seed->value, static_cast<std::uint32_t>(k));
    }
    EXPECT_TRUE(input.next().ended);
}

// Text the reader gets at once, and then nothing until the test lets the input end.
class HeldInput : public std::streambuf {
public:
    explicit HeldInput(std::string text) : text_(std::move(text))
    {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }
    void end()
    {
        {
            std::lock_guard lock(mutex_);
            ended_ = true;
        }
        released_.notify_all();
    }

protected:
    int_type underflow() override
    {
        std::unique_lock lock(mutex_);
        released_.wait(lock, [this] { return ended_; });
        return traits_type::eof();
    }

private:
    std::string text_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool ended_ = false;
};

TEST(EngineInput, AStopEndsTheGosReadBeforeItAndNoneAfter)
{
    HeldInput held("go expert\ngo high\nstop\ngo expert\nseed 1\n");
    std::istream in(&held);
    {
        EngineInput input(in);
        // Ended before the reader is waited for, also when a check below fails.
        struct Release {
            HeldInput& held;
            ~Release() { held.end(); }
        } release{held};
        ASSERT_TRUE(input.start());
        for (int k = 0; k < 3; ++k)
            ASSERT_TRUE(std::holds_alternative<Go>(input.next().command)) << "command " << k;
        // The seed follows every stop: once it comes, each stop has been read.
        ASSERT_TRUE(std::holds_alternative<Seed>(input.next().command));
        const bool stopped[] = {true, true, false};
        for (bool expected : stopped) {
            input.searchBegins(true);
            EXPECT_EQ(input.cancel().load(), expected);
            input.searchEnds();
            EXPECT_FALSE(input.cancel().load());
        }
        held.end();
        EXPECT_TRUE(input.next().ended);
    }
}
