// Entry texts, the one-pass insertion into records 8 to 17, and the boxes that end a game.
#include "game/HighScoreList.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "settings/ConfigRecord.h"
#include "settings/RecordFile.h"

namespace avix {

namespace {

constexpr int kFirstPlace = 8;
constexpr int kLastPlace = 17;
constexpr std::string_view kSorry = "Sorry you didn't make the High Score List";
constexpr std::string_view kBreak = "\r\n";

std::string trimmed(const std::string& name)
{
    return std::string(settings::trimSpaces(name));
}

bool isTie(const GameResult& r) { return r.score1 == r.score2; }

std::string_view levelWord(int difficulty)
{
    switch (difficulty) {
    case 1: return "High";
    case 2: return "Medium";
    case 3: return "Low";
    default: return "";
    }
}

// A score as the boxes show it: the place of the sign, then the digits (" 5", "-5").
std::string signedNumber(int n)
{
    return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

// Scores are 16-bit; only a hand-edited file holds one outside that range.
int storedScore(const settings::ConfigRecord& record)
{
    return static_cast<int>(settings::roundHalfEven(record.number(), -32768, 32767));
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
        text += " - Difficulty: " + std::string(levelWord(r.difficulty));
    return text;
}

// The new entry takes the first place whose score is lower than its own; each entry it pushes
// out then looks for its own place further down the same way, so it lands below equal scores.
std::string insertHighScore(settings::RecordFile& file, const GameResult& result)
{
    std::string ranking(kSorry);
    int candidateScore = std::clamp(std::max(result.score1, result.score2), -32768, 32767);
    if (candidateScore <= 0)
        return ranking;
    std::string candidateText = entryText(result);
    bool placed = false;
    for (int r = kFirstPlace; r <= kLastPlace; ++r) {
        const settings::ConfigRecord stored = file.read(r);
        const int storedValue = storedScore(stored);
        if (storedValue >= candidateScore)
            continue;
        if (!placed) {
            ranking = rankingLine(result, r - kFirstPlace + 1);
            placed = true;
        }
        std::string keptText = stored.keyText();
        file.write(r, settings::ConfigRecord::make(candidateText, std::to_string(candidateScore)));
        candidateScore = storedValue;
        candidateText = std::move(keptText);
    }
    return ranking;
}

std::array<HighScoreLine, 10> highScoreLines(const settings::RecordFile& file)
{
    // A caption ends at its first zero byte, so a gap in the file shows as nothing at all.
    const auto caption = [](std::string text) { return text.substr(0, text.find('\0')); };
    std::array<HighScoreLine, 10> lines;
    for (int r = kFirstPlace; r <= kLastPlace; ++r) {
        const settings::ConfigRecord record = file.read(r);
        lines[std::size_t(r - kFirstPlace)] = {caption(record.valueText()), caption(record.keyText())};
    }
    return lines;
}

ResultBox resultBox(const GameResult& r, const std::string& rankingLine)
{
    const std::string br(kBreak);
    if (isTie(r))
        return {"Board in full!", " It's a TIE :)" + br + br + " " + signedNumber(r.score1)
                                      + " matches each." + br + br + " " + rankingLine};
    const bool oneWon = r.score1 > r.score2;
    const std::string winner = trimmed(oneWon ? r.player1 : r.player2);
    const std::string loser = trimmed(oneWon ? r.player2 : r.player1);
    const int won = oneWon ? r.score1 : r.score2, lost = oneWon ? r.score2 : r.score1;
    return {"Game Over!", " " + winner + " is the WINNER with" + signedNumber(won) + " matches!" + br
                              + br + " Sorry " + loser + " you only made" + signedNumber(lost)
                              + " matches :(" + br + br + " " + rankingLine};
}

std::string thanksText()
{
    return "Thanks for Playing Avix. If you enjoyed it please purchase it!\r\n\r\n"
           "Start the game again for another round of Avix.";
}

} // namespace avix
