// A stand-in for the main window: records every call the engine makes, answers every box at once.
#pragma once

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/Random.h"
#include "game/GameView.h"
#include "game/HighScoreList.h"

namespace avix::test {

inline const char* letterName(Letter l) { return l == Letter::S ? "S" : l == Letter::O ? "O" : "-"; }

class FakeGameView : public GameView {
public:
    struct Box {
        std::string text, title;
        MessageStyle style;
    };
    struct DrawnLine {
        MatchLine line;
        Player player;
    };

    // Every call in order, readable: "showSquare 5 S", "box Game Over", ... (a harness may log its
    // scheduler's waits among them: "wait 400").
    std::vector<std::string> events;

    std::map<Player, std::string> captions; // the latest caption of each score label
    std::vector<Player> turns;              // every showTurn
    std::vector<Letter> pointers;           // every setBoardPointer
    std::vector<std::pair<int, Letter>> squares; // every square shown, placements and blinks
    std::vector<DrawnLine> lines;
    std::vector<Box> boxes;
    std::vector<std::pair<std::string, float>> moveMessages;
    int soundRequests = 0; // all requests
    int waitedSounds = 0;  // requests with wait
    int resultsFiled = 0;  // games handed over for the high score list
    int highScoresShown = 0;
    int programEnds = 0;
    int returnsBeforeGame = 0;
    std::map<int, Letter> restored; // the latest restoreSquare of each square
    std::map<int, Letter> shown;    // what each square shows now
    int lastMove = -1;              // the square with the last-move mark
    std::vector<std::pair<int, Letter>> hints;
    std::vector<std::string> told;
    int commandUpdates = 0;
    std::string waitingFor; // "Waiting for NAME ..." on the toolbar, over the network

    // Hooks run inside the call, as a nested event would (for example a close of the window).
    std::function<void(const Box&)> onMessageBox;
    // When set, every sound request draws one number, as the sound pool does when it has files.
    Random* soundRandom = nullptr;
    // When set, a finished game is filed into its high score list; else the list is not reached.
    settings::SettingsStore* store = nullptr;

    void setScoreCaption(Player player, const std::string& caption) override
    {
        captions[player] = caption;
        log("caption ", static_cast<int>(player), " ", caption);
    }
    void showTurn(Player toMove) override
    {
        turns.push_back(toMove);
        log("turn ", static_cast<int>(toMove));
    }
    void showWaitingFor(const std::string& name) override
    {
        waitingFor = name;
        log("waiting ", name);
    }
    void setBoardPointer(Letter letter) override
    {
        pointers.push_back(letter);
        log("pointer ", letterName(letter));
    }
    // A placement and a blink's phase are both logged as the square shown: "showSquare 5 S".
    void showPlacement(const Placement& p) override
    {
        lastMove = p.index;
        showBlink(p.index, p.letter);
    }
    void showBlink(int index, Letter letter) override
    {
        squares.emplace_back(index, letter);
        shown[index] = letter;
        log("showSquare ", index, " ", letterName(letter));
    }
    void drawMatchLine(const MatchLine& line, Player player, const std::string&, int) override
    {
        lines.push_back({line, player});
        log("line ", static_cast<int>(player), " ", line.x1, ",", line.y1, "-", line.x2, ",", line.y2);
    }
    void messageBox(const std::string& text, const std::string& title, MessageStyle style) override
    {
        boxes.push_back({text, title, style});
        log("box ", title, "|", text);
        if (onMessageBox)
            onMessageBox(boxes.back());
    }
    void showMoveMessage(const std::string& text, float seconds) override
    {
        moveMessages.emplace_back(text, seconds);
        log("moveMessage ", text);
    }
    void closeMoveMessage() override { log("closeMoveMessage"); }
    void requestSound(bool wait) override
    {
        ++soundRequests;
        waitedSounds += wait;
        log(wait ? "sound wait" : "sound");
        if (soundRandom)
            soundRandom->next();
    }
    // A waited sound ends at once.
    void whenSoundEnds(std::function<void()> ended) override { ended(); }
    std::string fileResult(const GameResult& result) override
    {
        ++resultsFiled;
        return store ? fileHighScore(*store, result) : "Sorry you didn't make the High Score List";
    }
    void showHighScores() override
    {
        ++highScoresShown;
        log("highScores");
    }
    void endProgram() override
    {
        ++programEnds;
        log("endProgram");
    }

    void returnBeforeGame() override
    {
        ++returnsBeforeGame;
        log("returnBeforeGame");
    }
    void restoreSquare(int index, Letter letter) override
    {
        restored[index] = letter;
        shown[index] = letter;
        log("restoreSquare ", index, " ", letterName(letter));
    }
    void keepMatchLines(int count) override
    {
        if (count < static_cast<int>(lines.size()))
            lines.resize(static_cast<std::size_t>(count));
        log("keepLines ", count);
    }
    void showLastMove(int index, Player mover) override
    {
        lastMove = index;
        log("lastMove ", index, " ", static_cast<int>(mover));
    }
    void showHint(int index, Letter letter, Player) override
    {
        hints.emplace_back(index, letter);
        log("hint ", index, " ", letterName(letter));
    }
    void tell(const std::string& sentence) override
    {
        told.push_back(sentence);
        log("tell ", sentence);
    }
    // Not in the events: it says nothing the player sees by itself, only that the menu items are
    // asked again.
    void updateCommands() override { ++commandUpdates; }

    int count(const std::string& prefix) const
    {
        int n = 0;
        for (const auto& e : events)
            n += e.rfind(prefix, 0) == 0;
        return n;
    }
    // Forgets what was recorded; the hooks stay.
    void clearRecords()
    {
        FakeGameView fresh;
        fresh.onMessageBox = std::move(onMessageBox);
        fresh.soundRandom = soundRandom;
        fresh.store = store;
        *this = std::move(fresh);
    }

private:
    template <typename... Parts>
    void log(const Parts&... parts)
    {
        std::ostringstream out;
        (out << ... << parts);
        events.push_back(out.str());
    }
};

} // namespace avix::test
