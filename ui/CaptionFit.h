// Finds the captions of a window that do not fit their controls at the window's font.
#pragma once

#include <QStringList>

class QLabel;
class QWidget;

namespace avix {

// One line per caption that is cut off: the caption and the size it needs against the size it has.
QStringList captionsThatDoNotFit(const QWidget& window);

// Gives a label the largest font, up to its parent's, at which its caption fits it whole: the
// longest name with a three-digit score takes a smaller font, shorter captions keep the usual one.
void fitCaption(QLabel& label);

} // namespace avix
