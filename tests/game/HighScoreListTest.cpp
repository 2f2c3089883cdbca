// The high score list in records 8 to 17: entry texts, the one-pass insertion, and the end boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "game/HighScoreList.h"
#include "settings/RecordFile.h"
#include "settings/SettingsStore.h"
#include "support/TempFolder.h"

using namespace avix;
using avix::settings::ConfigRecord;
using avix::settings::RecordFile;
using avix::test::TempFolder;

namespace {

GameResult twoPlayers(int s1, int s2) { return {"AB", "CD", s1, s2, 7, 11, false, Level::High}; }
GameResult versusComputer(int s1, int s2, Level level) { return {"Ann", "Computer", s1, s2, 12, 9, true, level}; }

// A list written as "score text|score text|..." from rank 1; "@" stands for the new entry's text
// and an empty place for one never written.
std::vector<std::string> places(const std::string& list)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= list.size()) {
        const auto bar = list.find('|', start);
        out.push_back(list.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    return out;
}

ConfigRecord placeRecord(const std::string& place, const std::string& newText)
{
    const auto space = place.find(' ');
    std::string text = place.substr(space + 1);
    if (text == "@")
        text = newText;
    return ConfigRecord::make(text, place.substr(0, space));
}

// ---------------------------------------------------------------------------------------------
// The entry text

TEST(HighScoreList, BuildsTheEntryTextOfEachResult)
{
    struct Case {
        GameResult result;
        std::string text;
    };
    const Case cases[] = {
        {twoPlayers(5, 2), " Winner: AB, Loser: CD. Grid was - 7 X 11"},
        {twoPlayers(2, 5), " Winner: CD, Loser: AB. Grid was - 7 X 11"},
        {twoPlayers(3, 3), " Tie: AB and CD Grid was - 7 X 11"},
        {versusComputer(4, 1, Level::High), " Winner: Ann, Loser: Computer. Grid was - 12 X 9 - Difficulty: High"},
        {versusComputer(1, 4, Level::Medium), " Winner: Computer, Loser: Ann. Grid was - 12 X 9 - Difficulty: Medium"},
        {versusComputer(3, 3, Level::Low), " Tie: Ann and Computer Grid was - 12 X 9 - Difficulty: Low"},
        {versusComputer(2, 9, Level::Expert), " Winner: Computer, Loser: Ann. Grid was - 12 X 9 - Difficulty: Expert"},
        {versusComputer(5, 5, Level::Expert), " Tie: Ann and Computer Grid was - 12 X 9 - Difficulty: Expert"},
        {{"  Zo\xC3\xAB ", "Computer", 2, 0, 100, 200, true, Level::Medium},
         " Winner: Zo\xC3\xAB, Loser: Computer. Grid was - 100 X 200 - Difficulty: Medium"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entryText(c.result), c.text);
}

TEST(HighScoreList, TheLongestExpertEntryFitsTheKeyField)
{
    const GameResult longest{"ABCDEFGH", "Computer", 9, 1, 999, 999, true, Level::Expert};
    EXPECT_EQ(entryText(longest), " Winner: ABCDEFGH, Loser: Computer. Grid was - 999 X 999 - Difficulty: Expert");
    EXPECT_LE(entryText(longest).size(), 80u);
}

// ---------------------------------------------------------------------------------------------
// The insertion

struct InsertCase {
    const char* name;
    std::string before;
    GameResult result;
    std::string after; // "" entries: untouched places
    std::string ranking;
};

void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }

class HighScoreInsertion : public ::testing::TestWithParam<InsertCase> {};

TEST_P(HighScoreInsertion, FilesTheResultInOnePassDownTheList)
{
    const InsertCase& c = GetParam();
    TempFolder folder;
    RecordFile file = RecordFile::open(folder.file());
    file.write(7, ConfigRecord::make("Mouse", "False"));
    const auto before = places(c.before);
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!before[i].empty())
            file.write(int(i) + 8, placeRecord(before[i], ""));
    const RecordFile untouched = file;

    EXPECT_EQ(insertHighScore(file, c.result), c.ranking);

    const auto after = places(c.after);
    for (int r = 8; r <= 17; ++r) {
        const std::size_t i = std::size_t(r - 8);
        if (i < after.size() && !after[i].empty()) {
            // The record byte for byte: a moved entry lies as it was written, blanks included.
            const ConfigRecord expected = placeRecord(after[i], entryText(c.result));
            EXPECT_EQ(file.read(r).key, expected.key) << "rank " << r - 7;
            EXPECT_EQ(file.read(r).value, expected.value) << "rank " << r - 7;
        } else
            EXPECT_EQ(file.read(r), untouched.read(r)) << "rank " << r - 7;
    }
    EXPECT_EQ(file.read(18), untouched.read(18)) << "nothing is written past the list";
}

const std::string kFull = "20 A|19 B|18 C|17 D|16 E|15 F|14 G|13 H|12 I|11 J";
const std::string kFullDownTo6 = "20 A|19 B|18 C|17 D|16 E|15 F|14 G|13 H|12 I|6 J";
const std::string kSorry = "Sorry you didn't make the High Score List";
const std::string kLongEntry = " Winner: Zo\xC3\xAB, Loser: Computer. Grid was - 100 X 200 - Difficulty: Medium";

INSTANTIATE_TEST_SUITE_P(
    Cases, HighScoreInsertion,
    ::testing::Values(InsertCase{"NewSevenGoesBelowBothSevens", "9 A|7 B|7 C|4 D", twoPlayers(7, 2),
                                 "9 A|7 B|7 C|7 @|4 D", "AB is ranked #4"},
                      InsertCase{"NewTenSwapsTheTwoSevens", "9 A|7 B|7 C|4 D", twoPlayers(2, 10),
                                 "10 @|9 A|7 C|7 B|4 D", "CD is ranked #1"},
                      InsertCase{"EqualToTheLowestOfAFullListEntersNot", kFullDownTo6, twoPlayers(6, 1), "", kSorry},
                      InsertCase{"ANewFirstDropsTheFormerTenth", kFull, twoPlayers(30, 0),
                                 "30 @|20 A|19 B|18 C|17 D|16 E|15 F|14 G|13 H|12 I", "AB is ranked #1"},
                      InsertCase{"ANilGameNeverEnters", "9 A|7 B", twoPlayers(0, 0), "", kSorry},
                      InsertCase{"ANilGameNeverEntersAnEmptyList", "", twoPlayers(0, 0), "", kSorry},
                      InsertCase{"TheFirstGameTakesRankOne", "", twoPlayers(1, 3), "3 @", "CD is ranked #1"},
                      InsertCase{"AMovingEntryKeepsEveryCharacter", "9 " + kLongEntry + "|5 B", twoPlayers(12, 0),
                                 "12 @|9 " + kLongEntry + "|5 B", "AB is ranked #1"},
                      InsertCase{"ATieAgainstTheComputerNamesBoth", "9 A|2 B", versusComputer(3, 3, Level::High),
                                 "9 A|3 @|2 B", "Ann and Computer are ranked #2"},
                      InsertCase{"AHandEditedHugeScoreStaysOnTop", "99999 A|5 B", twoPlayers(7, 1), "|7 @|5 B",
                                 "AB is ranked #2"},
                      InsertCase{"AHandEditedNegativeScoreDropsBelowEveryPlace", "-99999 A", twoPlayers(7, 1), "7 @",
                                 "AB is ranked #1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each result pushes the ones before it down; every entry must still read as the program wrote
// it, the blank it starts with included, however often it moved.
TEST(HighScoreList, PushedDownEntriesKeepTheirExactText)
{
    TempFolder folder;
    RecordFile file = RecordFile::open(folder.file());
    const std::vector<GameResult> results{twoPlayers(3, 1), versusComputer(1, 5, Level::Expert), twoPlayers(6, 6),
                                          versusComputer(8, 2, Level::Low), twoPlayers(0, 9)};
    for (const GameResult& result : results)
        insertHighScore(file, result);
    for (std::size_t rank = 0; rank < results.size(); ++rank) {
        const GameResult& result = results[results.size() - 1 - rank]; // each beat all before it
        const int score = std::max(result.score1, result.score2);
        const ConfigRecord written = ConfigRecord::make(entryText(result), std::to_string(score));
        EXPECT_EQ(file.read(8 + int(rank)).key, written.key) << "rank " << rank + 1;
        EXPECT_EQ(file.read(8 + int(rank)).value, written.value) << "rank " << rank + 1;
        EXPECT_EQ(highScoreLines(file)[rank].text, entryText(result).substr(1)) << "rank " << rank + 1;
    }
}

// A result that would enter the list but cannot be saved (a folder in the file's place, which no
// user, root included, saves over) tells no rank; one that would not enter says so as ever.
TEST(HighScoreList, AResultThatCouldNotBeSavedTellsNoRank)
{
    TempFolder folder;
    std::filesystem::create_directory(folder.cfg());
    settings::SettingsStore store(folder.path(), nullptr);
    EXPECT_EQ(fileHighScore(store, twoPlayers(4, 1)), kNotSavedLine);
    EXPECT_EQ(fileHighScore(store, versusComputer(0, 3, Level::Expert)), kNotSavedLine) << "every time";
    EXPECT_EQ(fileHighScore(store, twoPlayers(0, 0)), kSorry);
}

TEST(HighScoreList, FillsAListWhosePlacesWereNeverWritten)
{
    // Records 8 to 17 of a file that ends after record 7 and then grew to record 18 hold zeros.
    TempFolder folder;
    RecordFile file = RecordFile::open(folder.file());
    file.write(18, ConfigRecord::make("Wait Window Timer value", "2"));
    EXPECT_EQ(insertHighScore(file, twoPlayers(4, 1)), "AB is ranked #1");
    EXPECT_EQ(file.read(8), ConfigRecord::make(entryText(twoPlayers(4, 1)), "4"));
    for (int r = 9; r <= 17; ++r)
        EXPECT_EQ(file.read(r).key, std::string(80, '\0')) << r;
}

TEST(HighScoreList, ShowsEachPlaceTrimmedAndGapsAsEmptyCaptions)
{
    TempFolder folder;
    RecordFile file = RecordFile::open(folder.file());
    file.write(9, ConfigRecord::make(" Tie: Zo\xC3\xAB and CD Grid was - 3 X 4", "2"));
    file.write(10, ConfigRecord{"x" + std::string(79, '\0'), std::string(25, '\0')});
    const auto lines = highScoreLines(file);
    EXPECT_EQ(lines[0].score, ""); // zero bytes: the gap before record 9
    EXPECT_EQ(lines[0].text, "");
    EXPECT_EQ(lines[1].score, "2");
    EXPECT_EQ(lines[1].text, "Tie: Zo\xC3\xAB and CD Grid was - 3 X 4");
    EXPECT_EQ(lines[2].text, "x");
    EXPECT_EQ(lines[3].text, ""); // beyond the end of the file
}

// ---------------------------------------------------------------------------------------------
// The boxes

TEST(HighScoreList, WritesTheResultBoxOfEachResult)
{
    struct Case {
        GameResult result;
        std::string ranking, title, text;
    };
    const Case cases[] = {
        {twoPlayers(5, 2), "AB is ranked #4", "Game Over!",
         " AB is the WINNER with 5 matches!\r\n\r\n Sorry CD you only made 2 matches :(\r\n\r\n AB is ranked #4"},
        {versusComputer(10, 12, Level::Medium), kSorry, "Game Over!",
         " Computer is the WINNER with 12 matches!\r\n\r\n Sorry Ann you only made 10 matches :(\r\n\r\n " + kSorry},
        {twoPlayers(0, 0), kSorry, "Board in full!", " It's a TIE :)\r\n\r\n  0 matches each.\r\n\r\n " + kSorry},
        {twoPlayers(5, 5), "AB and CD are ranked #1", "Board in full!",
         " It's a TIE :)\r\n\r\n  5 matches each.\r\n\r\n AB and CD are ranked #1"},
    };
    for (const Case& c : cases) {
        const ResultBox box = resultBox(c.result, c.ranking);
        EXPECT_EQ(box.title, c.title);
        EXPECT_EQ(box.text, c.text);
    }
}

TEST(HighScoreList, ThanksThePlayers)
{
    EXPECT_EQ(thanksText(), "Thanks for Playing Avix. If you enjoyed it please purchase it!\r\n\r\n"
                            "Start the game again for another round of Avix.");
}

} // namespace

namespace {

// Scores beyond 16 bits are filed, compared and shown as they are.
TEST(HighScoreList, FilesAScoreAbove32767AsItIs)
{
    TempFolder folder;
    RecordFile file = RecordFile::open(folder.cfg());
    file.write(8, ConfigRecord::make(" Winner: Old, Loser: Computer. Grid was - 100 X 100", "40000"));
    const GameResult big{"Ann", "Computer", 56434, 0, 159, 288, true, Level::High};
    EXPECT_EQ(insertHighScore(file, big), "Ann is ranked #1");
    EXPECT_EQ(file.read(8).valueText(), "56434");
    EXPECT_EQ(file.read(9).valueText(), "40000");
    const auto lines = highScoreLines(file);
    EXPECT_EQ(lines[0].score, "56434");
    EXPECT_EQ(lines[1].score, "40000");
    EXPECT_EQ(insertHighScore(file, {"Bob", "Computer", 45000, 0, 159, 288, true, Level::High}), "Bob is ranked #2");
}

} // namespace
