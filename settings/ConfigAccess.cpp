// The records each window and the game end reads and writes, turned into values and back.
#include "settings/ConfigAccess.h"

#include <algorithm>
#include <cstdint>

#include "settings/TextCodec.h"

namespace avix::settings {

namespace {

std::string number(int n) { return std::to_string(n); }

} // namespace

Options readOptions(const RecordFile& file)
{
    Options options;
    const ConfigRecord pieces = file.read(Record::PieceSet);
    for (const PieceSet& set : pieceSets())
        if (pieces.keyIs(set.key))
            options.pieceSet = &set;
    const ConfigRecord grid = file.read(Record::GridLines);
    options.gridActiveTitle = grid.keyIs(key::kActiveTitle);
    options.gridColour = options.gridActiveTitle ? 0 : grid.wholeNumber();
    options.player1Text = file.read(Record::Player1Text).wholeNumber();
    options.player1Back = file.read(Record::Player1Back).wholeNumber();
    options.player2Text = file.read(Record::Player2Text).wholeNumber();
    options.player2Back = file.read(Record::Player2Back).wholeNumber();
    // The field whole, trailing spaces included, so that an unedited box writes it back; a field
    // of spaces only (a record not there yet) stands for an empty box.
    const ConfigRecord wait = file.read(Record::WaitTime);
    if (!wait.valueText().empty())
        options.waitText = windows1252ToUtf8(wait.value);
    return options;
}

void writeOptions(RecordFile& file, const Options& options)
{
    if (options.pieceSet) {
        file.write(Record::PieceSet, ConfigRecord::make(options.pieceSet->key, key::kTrue));
    } else {
        // No set chosen: the key is all zero bytes, which no reader takes for a set.
        file.write(Record::PieceSet,
                   ConfigRecord{std::string(kKeyWidth, '\0'), ConfigRecord::make("", key::kTrue).value});
    }
    file.write(Record::GridLines, options.gridActiveTitle
                                      ? ConfigRecord::make(key::kActiveTitle, key::kTrue)
                                      : ConfigRecord::make(key::kCustomGridLines, number(options.gridColour)));
    file.write(Record::Player1Text, ConfigRecord::make(key::kPlayer1Text, number(options.player1Text)));
    file.write(Record::Player1Back, ConfigRecord::make(key::kPlayer1Back, number(options.player1Back)));
    file.write(Record::Player2Text, ConfigRecord::make(key::kPlayer2Text, number(options.player2Text)));
    file.write(Record::Player2Back, ConfigRecord::make(key::kPlayer2Back, number(options.player2Back)));
    file.write(Record::WaitTime, ConfigRecord::make(key::kWaitTime, options.waitText));
}

void writeMouseMode(RecordFile& file, bool on) { file.write(Record::Mouse, mouseRecord(on)); }

double readWaitSeconds(const RecordFile& file) { return file.read(Record::WaitTime).number(); }

void writeWaitSeconds(RecordFile& file, float seconds)
{
    file.write(Record::WaitTime, ConfigRecord::make(key::kWaitTime, formatSingle(seconds, kValueWidth)));
}

namespace {
// A slot never written holds zero bytes, which read as no name at all; so does any slot of
// control characters only, which no box can show.
bool holdsName(const std::string& value)
{
    return std::any_of(value.begin(), value.end(), [](unsigned char c) { return c >= 0x20 && c != 0x7F; });
}
} // namespace

std::vector<std::string> readSavedNames(const RecordFile& file)
{
    std::vector<std::string> names;
    for (int slot = 0; slot < kSavedNames; ++slot) {
        std::string name = file.read(savedNameRecord(slot)).valueText();
        if (holdsName(name))
            names.push_back(std::move(name));
    }
    return names;
}

std::vector<std::string> rememberNames(RecordFile& file, const std::vector<std::string>& typed)
{
    std::vector<std::string> names = readSavedNames(file);
    for (const std::string& name : typed)
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    if (names.size() > std::size_t(kSavedNames))
        names.erase(names.begin(), names.end() - kSavedNames);
    for (std::size_t slot = 0; slot < names.size(); ++slot)
        file.write(savedNameRecord(int(slot)), ConfigRecord::make(key::kSavedName, names[slot]));
    // The names close up towards slot 0 past any blank slot, so a name that moved down must not
    // stay behind in its old slot as well; slots that were blank are left as they were.
    for (int slot = int(names.size()); slot < kSavedNames; ++slot)
        if (holdsName(file.read(savedNameRecord(slot)).valueText()))
            file.write(savedNameRecord(slot), ConfigRecord::make(key::kSavedName, ""));
    return names;
}

std::array<HighScoreEntry, kHighScorePlaces> readHighScores(const RecordFile& file)
{
    std::array<HighScoreEntry, kHighScorePlaces> entries;
    for (int place = 0; place < kHighScorePlaces; ++place) {
        const ConfigRecord record = file.read(highScoreRecord(place));
        HighScoreEntry& entry = entries[std::size_t(place)];
        entry.text = record.keyText();
        entry.scoreText = record.valueText();
        entry.score = static_cast<std::int32_t>(roundHalfEven(record.number(), INT32_MIN, INT32_MAX));
        entry.record = record;
    }
    return entries;
}

void writeHighScore(RecordFile& file, int place, const std::string& text, std::int32_t score)
{
    writeHighScore(file, place, ConfigRecord::make(text, std::to_string(score)));
}

void writeHighScore(RecordFile& file, int place, const ConfigRecord& record)
{
    if (place < 0 || place >= kHighScorePlaces)
        return;
    file.write(highScoreRecord(place), record);
}

} // namespace avix::settings
