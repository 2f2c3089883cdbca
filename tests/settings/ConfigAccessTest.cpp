// The typed readers and writers of avix.cfg: record numbers, the options, the wait time, the
// remembered names and the high score places.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "settings/ConfigAccess.h"
#include "support/TempFolder.h"

using namespace avix::settings;
using avix::test::TempFolder;

namespace {

std::string raw(const std::string& key, const std::string& value)
{
    const ConfigRecord r = ConfigRecord::make(key, value);
    return r.key + r.value;
}

std::string recordAt(const RecordFile& file, int n) { return file.bytes().substr(std::size_t(n - 1) * 105, 105); }

class ConfigAccess : public ::testing::Test {
protected:
    RecordFile empty() const { return RecordFile::open(folder.cfg()); }
    TempFolder folder;
};

TEST(ConfigSchema, NumbersTheRecordsAsTheFileLaysThemOut)
{
    EXPECT_EQ(number(Record::PieceSet), 1);
    EXPECT_EQ(number(Record::GridLines), 2);
    EXPECT_EQ(number(Record::Player2Back), 6);
    EXPECT_EQ(number(Record::Mouse), 7);
    EXPECT_EQ(number(highScoreRecord(0)), 8);
    EXPECT_EQ(number(highScoreRecord(kHighScorePlaces - 1)), 17);
    EXPECT_EQ(number(Record::WaitTime), 18);
    EXPECT_EQ(number(savedNameRecord(0)), 19);
    EXPECT_EQ(number(savedNameRecord(kSavedNames - 1)), 23);
    EXPECT_EQ(kRecordCount, 23);
}

TEST_F(ConfigAccess, WritesTheOptionsAsTheSettingsDialogSavesThemAndReadsThemBack)
{
    struct Case {
        Options options;
        std::vector<std::string> records; // 1 to 6, then 18
    };
    // A vector, not an array: of an array of these GCC 12 at -O3 wrongly warns that a case's text
    // may be destroyed uninitialized (-Wmaybe-uninitialized).
    const std::vector<Case> cases = {
        {{pieceSetForKey("piece_grey"), false, 12, 15, 1, 0, 14, "1.5"},
         {raw("piece_grey", "True"), raw("CustomGridLines", "12"), raw("Player1Text", "15"),
          raw("Player1BackGrnd", "1"), raw("Player2Text", "0"), raw("Player2BackGrnd", "14"),
          raw("Wait Window Timer value", "1.5")}},
        {{pieceSetForKey("piece_map"), true, 0, 3, 4, 5, 6, "abc"},
         {raw("piece_map", "True"), raw("ActiveTitle", "True"), raw("Player1Text", "3"), raw("Player1BackGrnd", "4"),
          raw("Player2Text", "5"), raw("Player2BackGrnd", "6"), raw("Wait Window Timer value", "abc")}},
        {{nullptr, false, 0, 0, 0, 0, 0, ""},
         {std::string(80, '\0') + raw("", "True").substr(80), raw("CustomGridLines", "0"), raw("Player1Text", "0"),
          raw("Player1BackGrnd", "0"), raw("Player2Text", "0"), raw("Player2BackGrnd", "0"),
          raw("Wait Window Timer value", "")}},
    };
    for (const Case& c : cases) {
        RecordFile file = empty();
        writeOptions(file, c.options);
        for (int n = 1; n <= 6; ++n)
            EXPECT_EQ(recordAt(file, n), c.records[std::size_t(n - 1)]) << "record " << n;
        EXPECT_EQ(recordAt(file, 18), c.records[6]);
        EXPECT_EQ(recordAt(file, 7), std::string(105, '\0')) << "record 7 is not the dialog's";
        Options back = c.options;
        back.waitText.resize(c.options.waitText.empty() ? 0 : 25, ' '); // the field whole, as it shows
        EXPECT_EQ(readOptions(file), back);
    }
}

TEST_F(ConfigAccess, WritesTheWaitInTheShortestFormThatReadsBackAsTheSameSingle)
{
    struct Case {
        float seconds;
        const char* text;
    };
    const Case cases[] = {
        {2.0f, "2"},
        {1.5f, "1.5"},
        {0.1f, "0.1"},
        {65.535f, "65.535"},
        {-5.0f, "-5"},
        {0.0f, "0"},
        {123456.79f, "123456.79"},
        {1e-7f, "0.0000001"},
        {16777217.0f, "16777216"},
    };
    for (const Case& c : cases) {
        RecordFile file = empty();
        writeWaitSeconds(file, c.seconds);
        EXPECT_EQ(file.read(Record::WaitTime).valueText(), c.text) << c.seconds;
        EXPECT_EQ(static_cast<float>(readWaitSeconds(file)), c.seconds) << c.text;
    }
    // Up to 25 digits, every single comes back as itself.
    for (float seconds : {3.4028235e24f, -1.2345678e23f, 9.9999994e24f, 0.000012345678f}) {
        RecordFile file = empty();
        writeWaitSeconds(file, seconds);
        EXPECT_LE(file.read(Record::WaitTime).valueText().size(), 25u);
        EXPECT_EQ(static_cast<float>(readWaitSeconds(file)), seconds);
    }
}

// A typed 123456789012345678901234567890 used to be stored as "1234567890123456778777195":
// its first 25 digits, a number a million times smaller.
TEST_F(ConfigAccess, AWaitTooLongForTheFieldIsStoredAsTheLargestThatFits)
{
    for (float seconds : {1.2345679e29f, std::numeric_limits<float>::max(), 1e25f}) {
        RecordFile file = empty();
        writeWaitSeconds(file, seconds);
        const std::string text = file.read(Record::WaitTime).valueText();
        EXPECT_LE(text.size(), 25u) << text;
        const double back = readWaitSeconds(file);
        EXPECT_GE(back, 9.9e24) << text;
        EXPECT_LT(back, 1e25) << text;
        writeWaitSeconds(file, -seconds); // the sign takes one place of the field
        EXPECT_LE(file.read(Record::WaitTime).valueText().size(), 25u);
        EXPECT_LE(readWaitSeconds(file), -9.9e23);
        EXPECT_GT(readWaitSeconds(file), -1e24);
    }
    RecordFile tiny = empty();
    writeWaitSeconds(tiny, 1e-30f);
    EXPECT_EQ(tiny.read(Record::WaitTime).valueText(), "0");
}

TEST_F(ConfigAccess, RemembersNewNamesAfterThoseTheFileHoldsNow)
{
    RecordFile file = empty();
    file.write(savedNameRecord(0), ConfigRecord::make("Saved Player Name", "Ann"));
    file.write(savedNameRecord(1), ConfigRecord::make("Saved Player Name", "Bob"));
    EXPECT_EQ(rememberNames(file, {"ann", "Bob", ""}), (std::vector<std::string>{"Ann", "Bob", "ann"}));
    EXPECT_EQ(readSavedNames(file), (std::vector<std::string>{"Ann", "Bob", "ann"}));
    EXPECT_EQ(file.bytes().size(), 21u * 105) << "slots beyond the names are not written";

    rememberNames(file, {"Cleo", "Dan", "Eve"});
    EXPECT_EQ(readSavedNames(file), (std::vector<std::string>{"Bob", "ann", "Cleo", "Dan", "Eve"}))
        << "the oldest name goes";
}

TEST_F(ConfigAccess, ANameThatClosesUpPastABlankSlotIsNotLeftBehindInItsOldSlot)
{
    RecordFile file = empty();
    file.write(savedNameRecord(0), ConfigRecord::make("Saved Player Name", "Ann"));
    file.write(savedNameRecord(1), ConfigRecord{std::string(80, '\0'), std::string(25, '\0')});
    file.write(savedNameRecord(4), ConfigRecord::make("Saved Player Name", "Bob"));
    EXPECT_EQ(rememberNames(file, {"Cleo"}), (std::vector<std::string>{"Ann", "Bob", "Cleo"}));
    EXPECT_EQ(readSavedNames(file), (std::vector<std::string>{"Ann", "Bob", "Cleo"}));
}

TEST_F(ConfigAccess, ReadsNoNameFromASlotOfZeroBytesOrControlCharacters)
{
    RecordFile file = empty();
    file.write(savedNameRecord(0), ConfigRecord{std::string(80, '\0'), std::string(25, '\0')});
    file.write(savedNameRecord(1), ConfigRecord::make("Saved Player Name", "\x01\x02"));
    file.write(savedNameRecord(2), ConfigRecord::make("Saved Player Name", "Cleo"));
    EXPECT_EQ(readSavedNames(file), std::vector<std::string>{"Cleo"});
}

// A level-1 game on the largest board ended 56434 to 0 and was filed as 32767.
TEST_F(ConfigAccess, ScoresAreWholeNumbersOfThe32BitRange)
{
    RecordFile file = empty();
    writeHighScore(file, 0, " Winner: A, Loser: Computer. Grid was - 159 X 288 - Difficulty: High", 56434);
    file.write(highScoreRecord(1), ConfigRecord::make("big", "3000000000"));
    file.write(highScoreRecord(2), ConfigRecord::make("small", "-3000000000"));
    file.write(highScoreRecord(3), ConfigRecord::make("half", "40000.5"));
    const auto list = readHighScores(file);
    EXPECT_EQ(list[0].score, 56434);
    EXPECT_EQ(list[0].scoreText, "56434");
    EXPECT_EQ(list[0].text, "Winner: A, Loser: Computer. Grid was - 159 X 288 - Difficulty: High") << "trimmed";
    EXPECT_EQ(list[1].score, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(list[2].score, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(list[3].score, 40000);
    EXPECT_EQ(list[4].score, 0);
    EXPECT_EQ(list[4].text, "");
}

} // namespace
