// The chosen piece set's pictures, each file loaded once, for squares, pointer and letter buttons.
#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

#include "game/GameTypes.h"

namespace avix {

class LetterButton;

class PiecePictures {
public:
    QString PieceFileS, PieceFileO; // full paths of the chosen piece set

    // A missing or unreadable picture is an empty one: the square or button just shows nothing.
    QPixmap picture(const QString& path);
    // The chosen set's picture of a letter; the empty picture for Letter::None.
    QPixmap pieceFor(Letter letter);
    // The picture scaled into the button, or an empty button when there is none.
    void showOn(LetterButton& button, const QString& path);

private:
    QHash<QString, QPixmap> pictures_;
};

} // namespace avix
