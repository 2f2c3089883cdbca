// Qt's message boxes and modal loops behind the game's window-system layer.
#include "platform/QtWindowSystem.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

#include "core/Text.h"
#include "platform/DisplayPlatform.h"
namespace avix {

namespace {

QMessageBox::Icon iconFor(MessageStyle style)
{
    switch (style) {
    case MessageStyle::Critical: return QMessageBox::Critical;
    case MessageStyle::Question: return QMessageBox::Question;
    case MessageStyle::Exclamation: return QMessageBox::Warning;
    case MessageStyle::Information: return QMessageBox::Information;
    case MessageStyle::Plain: break;
    }
    return QMessageBox::NoIcon;
}

// The game's texts break lines with CR LF; a label wants plain LF.
QString displayText(const std::string& text) { return QString::fromStdString(withLineFeeds(text)); }

} // namespace

void QtWindowSystem::messageBox(QWidget* owner, const std::string& text, const std::string& title, MessageStyle style)
{
    QMessageBox box(iconFor(style), title.empty() ? QString(kProgramTitle) : QString::fromStdString(title),
                    displayText(text), QMessageBox::Ok, owner);
    // A name typed by a player must never be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtWindowSystem::askYesNo(QWidget* owner, const std::string& text, const std::string& title)
{
    QMessageBox box(QMessageBox::Question, title.empty() ? QString(kProgramTitle) : QString::fromStdString(title),
                    displayText(text), QMessageBox::Yes | QMessageBox::No, owner);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void QtWindowSystem::runModal(QDialog& dialog) { dialog.exec(); }

void QtWindowSystem::endProgram()
{
    // Leaves every running event loop; the main window has already marked itself as ending.
    QCoreApplication::exit(0);
}

bool QtWindowSystem::placesWindows() const { return platformPlacesWindows(); }

} // namespace avix
