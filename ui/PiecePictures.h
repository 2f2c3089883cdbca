// The chosen piece set's pictures, each file loaded once, for squares, pointer and letter buttons.
#pragma once

#include <QHash>
#include <QString>

#include "rules/GameTypes.h"
#include "ui/PiecePicture.h"

namespace avix {

class LetterButton;

class PiecePictures {
public:
    QString PieceFileS, PieceFileO; // full paths of the chosen piece set

    // A missing or unreadable picture is an empty one: the square or button just shows nothing.
    PiecePicture picture(const QString& path);
    // The chosen set's picture of a letter; the empty picture for Letter::None.
    PiecePicture pieceFor(Letter letter);
    // The picture at the size of the button, or an empty button when there is none.
    void showOn(LetterButton& button, const QString& path);

private:
    QHash<QString, PiecePicture> pictures_;
};

} // namespace avix
