// The main window's size and place before a game, kept per user between runs (not in avix.cfg).
#pragma once

#include <optional>

#include <QObject>
#include <QMargins>
#include <QRect>
#include <QTimer>

#include "ui/IniFile.h"

namespace avix {

class MainWindow;

class WindowPlacement : public QObject {
    Q_OBJECT
public:
    // The desktop's settings folder for the game: $XDG_CONFIG_HOME/avix, by default ~/.config/avix.
    static QString defaultPath();

    // `iniPath` is the file the placement is kept in; it and its folder are made on the first save.
    explicit WindowPlacement(const QString& iniPath);
    ~WindowPlacement() override;

    // The rectangle kept by an earlier run: the inside of the window, on the screen; a place or
    // size beyond any screen is brought within reach of one (fit() then puts it on the screen).
    std::optional<QRect> load() const;
    // Kept on disk a moment later (so that a drag is written once), and when this ends.
    // `withPlace` false keeps only the size and leaves the place as an earlier run left it: on a
    // platform where the program cannot know where its window is.
    void save(const QRect& placement, bool withPlace = true);

    // A kept rectangle made to fit: never smaller than `minimum`, no larger than the screen's
    // available area less the frame around it, and moved so that it and its frame lie inside.
    static QRect fit(const QRect& kept, const QRect& available, const QSize& minimum, const QMargins& frame);

    // Puts a shown window where the last run left it, fitted to its screen, and from then on keeps
    // its size and place whenever they change while no game is in progress.
    void restoreAndFollow(MainWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(MainWindow& window);
    void remember(MainWindow& window);

    IniFile file_;
    QTimer saveSoon_;
    MainWindow* window_ = nullptr;
};

} // namespace avix
