// The program's folder: where the executable lies and every file the game reads or writes.
#pragma once

#include <QString>

namespace avix {

class ProgramFolder {
public:
    // The folder of the running executable, without a trailing separator.
    static QString path();
    // A file of that folder: the folder, a separator, the name.
    static QString file(const QString& folder, const QString& name);
};

} // namespace avix
