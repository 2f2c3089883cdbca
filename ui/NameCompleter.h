// Completion for a name box: offers the remembered names that begin with what was typed,
// letter case counting, and puts one in the box only when the player picks it from the list.
#pragma once

#include <QCompleter>

class QAbstractItemModel;

namespace avix {

class NameCompleter : public QCompleter {
public:
    NameCompleter(QAbstractItemModel* names, QObject* parent);

protected:
    // Return, Enter and Tab with no name picked in the list close the list and then do what
    // they do in the box without it: the dialog's default button, or the next control.
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace avix
