// Typed reading and writing of avix.cfg's records: the options, the wait time, the remembered
// names and the high score list, as every window and the game end use them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/Appearance.h"
#include "settings/ConfigSchema.h"
#include "settings/RecordFile.h"

namespace avix::settings {

// What the settings dialog shows and saves: records 1 to 6 and 18.
struct Options {
    const PieceSet* pieceSet = nullptr; // null: no set chosen (record 1 names none)
    bool gridActiveTitle = false;       // the grid takes the desktop's active title bar colour
    int gridColour = 0;                 // palette indexes as the records hold them
    int player1Text = 0, player1Back = 0, player2Text = 0, player2Back = 0;
    std::string waitText; // record 18's value field whole (UTF-8), empty when blank

    bool operator==(const Options&) const = default;
};
Options readOptions(const RecordFile& file);
// Records 1, 2, 3, 4, 5, 6 and 18 in that order; the wait text is kept as typed, cut to the field.
void writeOptions(RecordFile& file, const Options& options);

// Record 7, written by the mouse-button toggle.
void writeMouseMode(RecordFile& file, bool on);

// Record 18's number (0 when it holds none), and the players dialog's form of it: the single's
// shortest decimal text that fits the field.
double readWaitSeconds(const RecordFile& file);
void writeWaitSeconds(RecordFile& file, float seconds);

// Records 19 to 23: the remembered names, oldest first, trimmed; blank slots are skipped.
std::vector<std::string> readSavedNames(const RecordFile& file);
// Adds the names not yet remembered (told apart exactly, letter case included; blank ones are not
// kept) to the names the file holds now, keeps the newest five and writes them from record 19 on.
// Slots beyond the number of names kept are left as they are. Returns the names written.
std::vector<std::string> rememberNames(RecordFile& file, const std::vector<std::string>& names);

// Records 8 to 17. A stored score is read as a whole number in the 32-bit range.
struct HighScoreEntry {
    std::string text;      // the entry's text, trimmed, UTF-8
    std::string scoreText; // the value as it stands, trimmed
    std::int32_t score = 0;
    ConfigRecord record; // the record as it lies in the file, for moving the entry unchanged
};
std::array<HighScoreEntry, kHighScorePlaces> readHighScores(const RecordFile& file);
// Place 0 is rank 1.
void writeHighScore(RecordFile& file, int place, const std::string& text, std::int32_t score);
// An entry moved to another place, byte for byte as it was read.
void writeHighScore(RecordFile& file, int place, const ConfigRecord& record);

} // namespace avix::settings
