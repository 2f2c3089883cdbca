// The network game's lines: each message to its line and back, the refusals of lines that are
// not one, names cut by characters, and the player's messages.
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "protocol/NetworkProtocol.h"
#include "support/CaseNames.h"
#include "support/HostileNetworkLines.h"

using namespace avix;
using namespace avix::network;

namespace {

TEST(NetworkProtocol, EveryMessageReadsBackFromItsOwnLine)
{
    const struct {
        Message message;
        const char* line;
    } cases[] = {
        {Hello{1, "0427"}, "avix 1 0427"},
        {Name{"Ann"}, "name Ann"},
        {Name{"Ann Lee"}, "name Ann Lee"},
        {BoardSize{3, 999}, "board 3 999"},
        {Place{1, 12, Letter::S}, "place 1 12 S"},
        {Place{999, 1, Letter::O}, "place 999 1 O"},
        {Resign{}, "resign"},
        {Ping{}, "ping"},
        {Refused{Refusal::Occupied}, "refused occupied"},
        {Refused{Refusal::Command}, "refused command"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format(c.message), c.line);
        const Parsed parsed = parse(c.line);
        ASSERT_TRUE(std::holds_alternative<Message>(parsed)) << c.line << ": " << std::get<BadLine>(parsed).detail;
        EXPECT_EQ(std::get<Message>(parsed), c.message) << c.line;
    }
}

TEST(NetworkProtocol, EveryRefusalWordReadsBackAsItsRefusal)
{
    for (int i = 0; i <= static_cast<int>(Refusal::Command); ++i) {
        const auto reason = static_cast<Refusal>(i);
        EXPECT_EQ(refusalNamed(refusalWord(reason)), reason) << refusalWord(reason);
        EXPECT_EQ(std::get<Message>(parse("refused " + std::string(refusalWord(reason)))), (Message{Refused{reason}}));
    }
    EXPECT_EQ(refusalNamed("Version"), std::nullopt);
}

TEST(NetworkProtocol, DropsOneFinalCarriageReturn)
{
    EXPECT_EQ(std::get<Message>(parse("place 2 3 O\r")), (Message{Place{2, 3, Letter::O}}));
    EXPECT_EQ(std::get<BadLine>(parse("ping\r\r")).reason, Refusal::Command);
}

TEST(NetworkProtocol, AnotherVersionIsReadWhateverItsHelloSaysAfterTheNumber)
{
    for (const char* line : {"avix 2 0427", "avix 2", "avix 17 0427 more words", "avix 0 12"}) {
        const Message hello = std::get<Message>(parse(line));
        EXPECT_NE(std::get<Hello>(hello).version, kNetworkVersion) << line;
        EXPECT_EQ(std::get<Message>(parse(format(hello))), hello) << line;
    }
}

// A name is cut to eight characters, whatever their bytes, then trimmed of the blanks the cut
// left at its end.
TEST(NetworkProtocol, CutsANameToEightCharactersNotBytes)
{
    const struct {
        const char* line;
        const char* name;
    } cases[] = {
        {"name Bartholomew", "Bartholo"},
        {"name   Ann  ", "Ann"},
        {"name J\xC3\xBCrgen M\xC3\xBCller", "J\xC3\xBCrgen M"},
        {"name Ann     Lee", "Ann"},
        {"name \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE5\x90\x8D\xE5\x89\x8D\xE3\x81\xA7\xE3\x81\x99",
         "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE5\x90\x8D\xE5\x89\x8D\xE3\x81\xA7\xE3\x81\x99"},
        {"name \xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
         "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80",
         "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
         "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
    };
    for (const auto& c : cases) {
        const Parsed parsed = parse(c.line);
        ASSERT_TRUE(std::holds_alternative<Message>(parsed)) << c.line;
        EXPECT_EQ(std::get<Name>(std::get<Message>(parsed)).name, c.name) << c.line;
    }
    EXPECT_EQ(format(Name{"  Bartholomew"}), "name Bartholo");
}

using test::HostileLine;
using test::kHostileLines;

class HostileLineTest : public testing::TestWithParam<HostileLine> {};

TEST_P(HostileLineTest, IsRefusedWithItsReason)
{
    const Parsed parsed = parse(GetParam().line);
    ASSERT_TRUE(std::holds_alternative<BadLine>(parsed)) << GetParam().what;
    EXPECT_EQ(std::get<BadLine>(parsed).reason, GetParam().reason) << std::get<BadLine>(parsed).detail;
    EXPECT_FALSE(std::get<BadLine>(parsed).detail.empty());
}

INSTANTIATE_TEST_SUITE_P(Lines, HostileLineTest, testing::ValuesIn(kHostileLines),
                         [](const auto& info) { return test::caseName(info.param.what); });

TEST(NetworkProtocol, TakesALineOfExactlyTheLongestLength)
{
    const std::string name = "name " + std::string(kLongestNetworkLine - 5, 'A');
    ASSERT_EQ(name.size(), kLongestNetworkLine);
    EXPECT_EQ(std::get<Name>(std::get<Message>(parse(name))).name, "AAAAAAAA");
}

// Every line of a game cut at every byte is either refused or read as a message of its own.
TEST(NetworkProtocol, ALineCutAnywhereIsRefusedOrAnotherWholeMessage)
{
    for (const std::string line :
         {"avix 1 0427", "name J\xC3\xBCrgen", "board 12 345", "place 10 200 O", "refused occupied", "resign"})
        for (std::size_t cut = 0; cut < line.size(); ++cut) {
            const Parsed parsed = parse(line.substr(0, cut));
            if (const auto* message = std::get_if<Message>(&parsed))
                EXPECT_EQ(parse(format(*message)).index(), 0u) << line.substr(0, cut);
            else
                EXPECT_FALSE(std::get<BadLine>(parsed).detail.empty());
        }
    // A name cut inside its two-byte character, and a code cut short, are refused.
    EXPECT_TRUE(std::holds_alternative<BadLine>(parse("name J\xC3")));
    EXPECT_TRUE(std::holds_alternative<BadLine>(parse("avix 1 042")));
}

TEST(NetworkProtocol, GivesEachRefusalItsPlayersMessage)
{
    const std::string badMove = "The other computer sent a move this game cannot take.";
    const std::string notTheGame = "The other computer sent something that is not part of the game.";
    const struct {
        Refusal reason;
        std::string message;
    } cases[] = {
        {Refusal::Version, "The other computer plays another version of the network game."},
        {Refusal::Code, "The game code is wrong."},
        {Refusal::Full, "This game already has two players."},
        {Refusal::Occupied, badMove},
        {Refusal::Turn, badMove},
        {Refusal::Letter, badMove},
        {Refusal::Square, badMove},
        {Refusal::Order, badMove},
        {Refusal::Command, badMove},
        {Refusal::Line, notTheGame},
        {Refusal::Flood, notTheGame},
        {Refusal::Silent, notTheGame},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusalMessage(c.reason), c.message) << refusalWord(c.reason);
    EXPECT_EQ(lostMessage("Ann"), "The connection to Ann was lost.");
}

TEST(NetworkProtocol, ShowsALineWithEveryUnprintableByteEscaped)
{
    EXPECT_EQ(shownLine("place 1 1 S"), "place 1 1 S");
    EXPECT_EQ(shownLine(std::string("a\0b\r\xC3\xBC", 6)), "a\\x00b\\x0D\\xC3\\xBC");
    EXPECT_EQ(shownLine(std::string(100, 'x'), 10), "xxxxxxxxxx...");
}

} // namespace
