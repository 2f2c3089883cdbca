// Finds the captions of a window that do not fit their controls at the window's font.
#pragma once

#include <QStringList>

class QWidget;

namespace avix {

// One line per caption that is cut off: the caption and the size it needs against the size it has.
QStringList captionsThatDoNotFit(const QWidget& window);

} // namespace avix
