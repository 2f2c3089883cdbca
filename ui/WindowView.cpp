// What the engine asks the main window to show, carried out on the window's controls.
#include "ui/WindowView.h"

#include <QCursor>
#include <QLabel>

#include "game/HighScoreList.h"
#include "platform/WindowSystem.h"
#include "settings/SettingsStore.h"
#include "sound/SoundPool.h"
#include "ui/Announcer.h"
#include "ui/BoardWidget.h"
#include "ui/CaptionFit.h"
#include "ui/Colours.h"
#include "ui/HighScoreWindow.h"
#include "ui/LetterButton.h"
#include "ui/MessageWindow.h"
#include "ui/PiecePictures.h"

namespace avix {

namespace {

QString captionText(const std::string& caption)
{
    QString text = QString::fromStdString(caption);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

} // namespace

WindowView::WindowView(const Controls& controls, WindowSystem& windows, SoundPool& sounds,
                       settings::SettingsStore& store, PiecePictures& pieces)
    : controls_(controls)
    , windows_(windows)
    , sounds_(sounds)
    , store_(store)
    , pieces_(pieces)
{
}

void WindowView::setBorder(QLabel& label, bool single)
{
    label.setFrameShape(single ? QFrame::Box : QFrame::NoFrame);
    label.setLineWidth(1);
    fitCaption(label);
}

QLabel& WindowView::scoreLabel(Player player) const { return *controls_.scores[player == Player::One ? 0 : 1]; }

// A score label is named for screen readers with its number, also before the first match, when
// the caption shows the name alone ("Ann: 0"), and with who is to move.
void WindowView::nameScoreLabels()
{
    for (QLabel* label : controls_.scores) {
        const QString caption = label->text();
        const qsizetype lineEnd = caption.indexOf(QLatin1Char('\n'));
        QString name = caption.left(lineEnd).trimmed();
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        const QString number = lineEnd < 0 ? QString() : caption.mid(lineEnd + 1).trimmed();
        name += QStringLiteral(": ") + (number.isEmpty() ? QStringLiteral("0") : number);
        if (label->frameShape() == QFrame::Box)
            name += QStringLiteral(", to move");
        label->setAccessibleName(name);
    }
}

void WindowView::setScoreCaption(Player player, const std::string& caption)
{
    QLabel& label = scoreLabel(player);
    label.setText(captionText(caption));
    fitCaption(label);
    nameScoreLabels();
}

void WindowView::showTurn(Player toMove)
{
    announceMatches();
    setBorder(scoreLabel(Player::One), toMove == Player::One);
    setBorder(scoreLabel(Player::Two), toMove == Player::Two);
    const QColor colour = background(scoreLabel(toMove));
    setBackground(*controls_.toolbar, colour);
    for (LetterButton* button : controls_.letterButtons)
        setBackground(*button, colour);
    nameScoreLabels();
}

void WindowView::showWaitingFor(const std::string& name)
{
    QLabel* label = controls_.waiting;
    if (!label)
        return;
    const QString text = name.empty() ? QString() : QStringLiteral("Waiting for %1 ...").arg(QString::fromStdString(name));
    label->setText(text);
    label->setAccessibleName(text);
    label->setVisible(!name.empty());
}

void WindowView::setBoardPointer(Letter letter)
{
    announceMatches();
    controls_.letterButtons[0]->setChecked(letter == Letter::S);
    controls_.letterButtons[1]->setChecked(letter == Letter::O);
    const PiecePicture piece = pieces_.pieceFor(letter);
    if (piece.isNull()) {
        // Every placement asks for the plain pointer again; a pointer change costs the window a
        // few milliseconds, so one already plain is left alone.
        if (controls_.board->testAttribute(Qt::WA_SetCursor))
            controls_.board->unsetCursor();
        return;
    }
    controls_.board->setCursor(QCursor(QPixmap::fromImage(piece.imageFor(QSize(32, 32))), 16, 16));
}

void WindowView::showPlacement(const Placement& p)
{
    showBlink(p.index, p.letter);
    controls_.board->setLastMove(p.index, background(scoreLabel(p.mover)));
    controls_.announcer->announce(Announcer::placement(QString::fromStdString(p.moverName), p.letter, p.row, p.col));
}

void WindowView::showBlink(int index, Letter letter)
{
    announceMatches();
    controls_.board->clearHint();
    controls_.board->setSquarePicture(index, pieces_.pieceFor(letter));
}

void WindowView::drawMatchLine(const MatchLine& line, Player player, const std::string& playerName, int score)
{
    controls_.board->addMatchLine(line, background(scoreLabel(player)));
    ++unannouncedLines_;
    linesPlayerName_ = playerName;
    linesScore_ = score;
}

// The lines of one placement are announced together, with the score they brought, once the game
// goes on to anything else (its sound comes next).
void WindowView::announceMatches()
{
    if (unannouncedLines_ == 0)
        return;
    controls_.announcer->announce(
        Announcer::match(QString::fromStdString(linesPlayerName_), unannouncedLines_, linesScore_));
    unannouncedLines_ = 0;
}

void WindowView::messageBox(const std::string& text, const std::string& title, MessageStyle style)
{
    announceMatches();
    windows_.messageBox(controls_.window, text, title, style);
}

void WindowView::showMoveMessage(const std::string& text, float seconds)
{
    controls_.messageWindow->showIt(QString::fromStdString(text), controls_.window, seconds);
}

void WindowView::closeMoveMessage() { controls_.messageWindow->clearIt(); }

void WindowView::requestSound(bool wait)
{
    announceMatches();
    sounds_.play(wait);
}

void WindowView::whenSoundEnds(std::function<void()> ended) { sounds_.whenEnded(std::move(ended)); }

std::string WindowView::fileResult(const GameResult& result) { return fileHighScore(store_, result); }

void WindowView::showHighScores()
{
    HighScoreWindow frmhigh(store_, controls_.window);
    windows_.runModal(frmhigh);
}

void WindowView::endProgram()
{
    ending_ = true;
    controls_.messageWindow->clearIt();
    controls_.window->hide();
    windows_.endProgram();
}

void WindowView::returnBeforeGame()
{
    announceMatches();
    controls_.messageWindow->clearIt();
    if (returnBeforeGame_)
        returnBeforeGame_();
}

// A square as the record's place has it: no announcement, the last-move mark left to showLastMove.
void WindowView::restoreSquare(int index, Letter letter)
{
    controls_.board->clearHint();
    controls_.board->setSquarePicture(index, pieces_.pieceFor(letter));
}

void WindowView::keepMatchLines(int count)
{
    unannouncedLines_ = 0;
    controls_.board->keepMatchLines(count);
}

void WindowView::showLastMove(int index, Player mover)
{
    controls_.board->setLastMove(index, background(scoreLabel(mover)));
}

void WindowView::showHint(int index, Letter letter, Player forPlayer)
{
    // In a dark shade of the colour of the player on turn, so it reads on the board's light ground.
    const QColor colour = background(scoreLabel(forPlayer)).darker(250);
    controls_.board->showHint(index, letter, colour, kHintMilliseconds);
}

void WindowView::tell(const std::string& sentence)
{
    announceMatches();
    controls_.announcer->announce(QString::fromStdString(sentence));
}

void WindowView::updateCommands()
{
    if (updateCommands_)
        updateCommands_();
}

} // namespace avix
