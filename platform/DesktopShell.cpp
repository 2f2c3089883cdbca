// Opens an address through Qt's desktop services.
#include "platform/DesktopShell.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace avix {

bool DesktopShell::openUrl(const std::string& address)
{
    // An address that does not parse is passed on as it is.
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

} // namespace avix
