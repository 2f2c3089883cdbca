// The chosen piece set's pictures, each file loaded once.
#include "ui/PiecePictures.h"

#include <algorithm>

#include "ui/LetterButton.h"

namespace avix {

QPixmap PiecePictures::picture(const QString& path)
{
    if (path.isEmpty())
        return {};
    auto found = pictures_.constFind(path);
    if (found != pictures_.constEnd())
        return *found;
    QPixmap loaded(path);
    pictures_.insert(path, loaded);
    return loaded;
}

QPixmap PiecePictures::pieceFor(Letter letter)
{
    return letter == Letter::S ? picture(PieceFileS) : letter == Letter::O ? picture(PieceFileO) : QPixmap();
}

void PiecePictures::showOn(LetterButton& button, const QString& path)
{
    const QPixmap original = picture(path);
    if (original.isNull()) {
        button.clear();
        return;
    }
    const qreal ratio = button.devicePixelRatioF();
    const int side = std::min(button.width(), button.height()) - 2;
    QPixmap scaled = original.scaled(QSize(side, side) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    button.setPixmap(scaled);
}

} // namespace avix
