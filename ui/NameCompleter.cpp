// Completion for a name box: offers the remembered names that begin with what was typed,
// letter case counting, and puts one in the box only when the player picks it from the list.
#include "ui/NameCompleter.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>

namespace avix {

NameCompleter::NameCompleter(QAbstractItemModel* names, QObject* parent) : QCompleter(names, parent)
{
    // "ann" is a name of its own beside "Ann", and "Ann" beside "Annabel": a list under the box
    // suggests, where an inline completion or a match regardless of case would replace.
    setCaseSensitivity(Qt::CaseSensitive);
    setCompletionMode(QCompleter::PopupCompletion);
}

bool NameCompleter::eventFilter(QObject* watched, QEvent* event)
{
    // Only the list's own key presses; asking for the list earlier would make it while it is
    // being made.
    if (event->type() != QEvent::KeyPress)
        return QCompleter::eventFilter(watched, event);
    auto* list = qobject_cast<QAbstractItemView*>(watched);
    if (list && list == popup() && list->isVisible() && !list->currentIndex().isValid() && widget()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            list->hide();
            QCoreApplication::sendEvent(widget(), event);
            return true;
        }
    }
    return QCompleter::eventFilter(watched, event);
}

} // namespace avix
