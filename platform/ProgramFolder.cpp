// Finds the folder of the running executable.
#include "platform/ProgramFolder.h"

#include <QCoreApplication>

namespace avix {

QString ProgramFolder::path() { return QCoreApplication::applicationDirPath(); }

QString ProgramFolder::file(const QString& folder, const QString& name) { return folder + '/' + name; }

} // namespace avix
