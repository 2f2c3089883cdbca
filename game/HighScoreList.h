// The ten-entry high score list in records 8 to 17, and the texts a finished game shows.
#pragma once

#include <array>
#include <string>

#include "players/Level.h"

namespace avix::settings {
class RecordFile;
class SettingsStore;
} // namespace avix::settings

namespace avix {

struct GameResult {
    std::string player1, player2; // trimmed names, UTF-8
    int score1 = 0, score2 = 0;
    int rows = 0, cols = 0;
    bool againstComputer = false;
    Level level = Level::High; // the computer's, when it played
    bool practice = false;     // moves were taken back or hinted: not filed, and the box says so
};

// The ranking line of a result that has no place in the list.
inline constexpr const char* kNotRankedLine = "Sorry you didn't make the High Score List";

// The ranking line of a result that could not be filed: the list on disk does not hold it.
inline constexpr const char* kNotSavedLine = "Your result could not be saved, so it is not in the High Score List.";

// " Winner: AB, Loser: Computer. Grid was - 7 X 11 - Difficulty: High" and the tie form.
std::string entryText(const GameResult& result);

// Files the result into records 8 to 17 in one pass down the list (an entry moving down lands
// below entries of equal score; the former rank 10 drops off). Returns the ranking line:
// "Sorry you didn't make the High Score List", or "AB is ranked #4" / "AB and CD are ranked #1".
std::string insertHighScore(settings::RecordFile& file, const GameResult& result);

// The one place a finished game is filed: the list is read and rewritten under the file's lock,
// so that a game ending at the same time in another copy cannot come between; a failure is
// reported by the store (once a run), and a result that would have entered the list then gives
// kNotSavedLine (every time). Returns the ranking line.
std::string fileHighScore(settings::SettingsStore& store, const GameResult& result);

// Records 8 to 17 as the high score window shows them: the trimmed score and text of each place,
// in UTF-8. A place never written holds zero bytes and shows as two empty captions.
struct HighScoreLine {
    std::string score, text;
};
std::array<HighScoreLine, 10> highScoreLines(const settings::RecordFile& file);

struct ResultBox {
    std::string title; // "Game Over!" or "Board in full!"
    std::string text;
};
// A practice game's box says why it is not in the list in place of the ranking line.
ResultBox resultBox(const GameResult& result, const std::string& rankingLine);

// The "Game Over" thanks box's text.
std::string thanksText();

} // namespace avix
