// The player's own options kept beside the window's placement between runs (not in avix.cfg).
#pragma once

#include <QString>

#include "ui/IniFile.h"

namespace avix {

class PlayerOptions {
public:
    // `iniPath` is the file the window's placement is kept in; it and its folder are made on the
    // first save.
    explicit PlayerOptions(const QString& iniPath);

    // Whether the window returns for another game after the end of one; off when never chosen
    // or unreadable.
    bool playAgain() const;
    // Saved at once; where the file cannot be written the choice holds for this run only.
    void setPlayAgain(bool on);
    // Whether the first Undo or Hint of a counting game asks first: yes unless the player chose
    // "Do not ask again" (a value that is neither true nor false asks, as if never set).
    bool askBeforePractice() const;
    void setAskBeforePractice(bool on);
    // The port a hosted network game listens on, as the player last typed it: 0 (any free port,
    // the system's choice) when never typed, or when what is kept is no port.
    quint16 networkPort() const;
    void setNetworkPort(quint16 port);

private:
    IniFile file_;
};

} // namespace avix
