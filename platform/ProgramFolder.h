// The program's folders: where the game's pictures, sounds and help are read, and where avix.cfg is kept.
#pragma once

#include <QString>

namespace avix {

struct ProgramFolders {
    QString data;     // the pictures, the sounds, the help file and the default avix.cfg
    QString settings; // the folder that keeps the player's avix.cfg
};

class ProgramFolder {
public:
    // The folder of the running executable, without a trailing separator.
    static QString path();
    // A file of that folder: the folder, a separator, the name.
    static QString file(const QString& folder, const QString& name);

    // The installed data folder as seen from the executable's folder: ../share/games/avix, so a
    // copy installed or unpacked under any prefix finds its own data.
    static QString installedData(const QString& executableFolder);
    // The executable's folder when the game's pictures lie there (a build tree, a portable copy),
    // otherwise the installed data folder.
    static QString data(const QString& executableFolder);
    // The user's own data folder for the game: $XDG_DATA_HOME/avix, by default
    // ~/.local/share/avix; empty when neither variable names a folder.
    static QString userData(const QString& xdgDataHome, const QString& home);

    // Where avix.cfg is kept. Beside the executable when the game's data or an avix.cfg lie there
    // and it can be kept there (the folder is writable, or the file is there and writable);
    // otherwise in the user's data folder, made when missing and started from a copy of the
    // default settings. When that cannot be made either, the data folder's defaults are read
    // where they cannot be changed (otherwise the executable's folder), and the first failure
    // reports once that nothing will be kept.
    static QString settings(const QString& executableFolder, const QString& dataFolder, const QString& userFolder);

    // Both folders for this run, from the executable's place and the environment.
    static ProgramFolders locate();

    static constexpr const char* kSettingsFile = "avix.cfg";
};

} // namespace avix
