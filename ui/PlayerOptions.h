// The player's own options kept beside the window's placement between runs (not in avix.cfg).
#pragma once

#include <QSettings>
#include <QString>

namespace avix {

class PlayerOptions {
public:
    // `iniPath` is the file the window's placement is kept in; it and its folder are made on the
    // first save.
    explicit PlayerOptions(const QString& iniPath);

    // Whether the window returns for another game after the end of one; off when never chosen
    // or unreadable.
    bool playAgain() const;
    void setPlayAgain(bool on);
    // Whether the first Undo or Hint of a counting game asks first: yes unless the player chose
    // "Do not ask again" (a value that is neither true nor false asks, as if never set).
    bool askBeforePractice() const;
    void setAskBeforePractice(bool on);

private:
    QSettings file_;
};

} // namespace avix
