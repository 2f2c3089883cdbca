// Entry texts, the one-pass insertion into records 8 to 17, and the boxes that end a game.
#include "game/HighScoreList.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "rules/GameTypes.h"
#include "settings/ConfigAccess.h"
#include "settings/ConfigRecord.h"
#include "settings/SettingsStore.h"

namespace avix {

namespace {

constexpr std::string_view kSorry = kNotRankedLine;
constexpr std::string_view kBreak = "\r\n";

std::string trimmed(const std::string& name) { return std::string(trimSpaces(name)); }

bool isTie(const GameResult& r) { return r.score1 == r.score2; }

// A score as the boxes show it: the place of the sign, then the digits (" 5", "-5").
// Appended, not " " + std::to_string(n): GCC 12 at -O3 wrongly warns of an overlapping copy there (-Wrestrict).
std::string signedNumber(int n)
{
    std::string text = n < 0 ? "" : " ";
    text += std::to_string(n);
    return text;
}

std::string rankingLine(const GameResult& r, int rank)
{
    const std::string who = isTie(r) ? trimmed(r.player1) + " and " + trimmed(r.player2) + " are "
                                     : trimmed(r.score1 > r.score2 ? r.player1 : r.player2) + " is ";
    return who + "ranked #" + std::to_string(rank);
}

} // namespace

std::string entryText(const GameResult& r)
{
    const std::string p1 = trimmed(r.player1), p2 = trimmed(r.player2);
    const std::string grid = std::to_string(r.rows) + " X " + std::to_string(r.cols);
    std::string text;
    if (isTie(r))
        text = " Tie: " + p1 + " and " + p2 + " Grid was - " + grid;
    else if (r.score1 > r.score2)
        text = " Winner: " + p1 + ", Loser: " + p2 + ". Grid was - " + grid;
    else
        text = " Winner: " + p2 + ", Loser: " + p1 + ". Grid was - " + grid;
    if (r.againstComputer)
        text += " - Difficulty: " + std::string(wordOf(r.level));
    return text;
}

// The new entry takes the first place whose score is lower than its own; each entry it pushes
// out then looks for its own place further down the same way, so it lands below equal scores.
std::string insertHighScore(settings::RecordFile& file, const GameResult& result)
{
    std::string ranking(kSorry);
    std::int32_t candidateScore = std::max(result.score1, result.score2);
    if (candidateScore <= 0)
        return ranking;
    // An entry pushed down moves as it lies, leading blank and all: its text is the program's own.
    settings::ConfigRecord candidate = settings::ConfigRecord::make(entryText(result), std::to_string(candidateScore));
    bool placed = false;
    const auto list = settings::readHighScores(file);
    for (int place = 0; place < settings::kHighScorePlaces; ++place) {
        const settings::HighScoreEntry& stored = list[std::size_t(place)];
        if (stored.score >= candidateScore)
            continue;
        if (!placed) {
            ranking = rankingLine(result, place + 1);
            placed = true;
        }
        settings::writeHighScore(file, place, candidate);
        candidateScore = stored.score;
        candidate = stored.record;
    }
    return ranking;
}

std::array<HighScoreLine, 10> highScoreLines(const settings::RecordFile& file)
{
    // A caption ends at its first zero byte, so a gap in the file shows as nothing at all.
    const auto caption = [](const std::string& text) { return text.substr(0, text.find('\0')); };
    std::array<HighScoreLine, 10> lines;
    const auto list = settings::readHighScores(file);
    for (std::size_t place = 0; place < lines.size(); ++place)
        lines[place] = {caption(list[place].scoreText), caption(list[place].text)};
    return lines;
}

namespace {

ResultBox filedResultBox(const GameResult& r, const std::string& rankingLine)
{
    const std::string br(kBreak);
    if (isTie(r))
        return {"Board in full!", " It's a TIE :)" + br + br + " " + signedNumber(r.score1) + " matches each." + br + br
                                      + " " + rankingLine};
    const bool oneWon = r.score1 > r.score2;
    const std::string winner = trimmed(oneWon ? r.player1 : r.player2);
    const std::string loser = trimmed(oneWon ? r.player2 : r.player1);
    const int won = oneWon ? r.score1 : r.score2, lost = oneWon ? r.score2 : r.score1;
    return {"Game Over!", " " + winner + " is the WINNER with" + signedNumber(won) + " matches!" + br + br + " Sorry "
                              + loser + " you only made" + signedNumber(lost) + " matches :(" + br + br + " "
                              + rankingLine};
}

constexpr std::string_view kPracticeLine =
    "Practice game: moves were taken back or hinted, so it is not in the High Score List.";

} // namespace

ResultBox resultBox(const GameResult& r, const std::string& rankingLine)
{
    // A practice game was never ranked: the line that says why stands where the ranking would.
    return filedResultBox(r, r.practice ? std::string(kPracticeLine) : rankingLine);
}

std::string thanksText()
{
    return "Thanks for Playing Avix. If you enjoyed it please purchase it!\r\n\r\n"
           "Start the game again for another round of Avix.";
}

std::string fileHighScore(settings::SettingsStore& store, const GameResult& result)
{
    std::string rankingLine;
    // A rank is only told when the list on disk now holds it; a result that would not have entered
    // the list is told so either way.
    const bool saved = store.update([&](settings::RecordFile& file) { rankingLine = insertHighScore(file, result); });
    return saved || rankingLine == kSorry ? rankingLine : std::string(kNotSavedLine);
}

} // namespace avix
