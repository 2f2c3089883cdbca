// What the game says aloud to screen readers: a notification that shows each new sentence (a
// placement, a match with its new score, the computer's move), invisible on the screen.
#pragma once

#include <QLabel>
#include <QString>

#include "rules/GameTypes.h"

namespace avix {

class Announcer : public QLabel {
    Q_OBJECT
public:
    explicit Announcer(QWidget* parent = nullptr);

    // Says one sentence: the notification shows again with it, which screen readers speak.
    void announce(const QString& sentence);

    // "Ann places S in row 3, column 5." (row and column counted from 1)
    static QString placement(const QString& name, Letter letter, int row, int column);
    // "Match for Ann, who has 4." or, for a placement that made two lines, "2 matches for Ann, who has 5."
    static QString match(const QString& name, int lines, int score);

signals:
    void announced(const QString& sentence);

protected:
    void paintEvent(QPaintEvent*) override {} // heard, not seen
};

} // namespace avix
