// Qt's message boxes and modal loops behind the game's window-system layer.
#include "platform/QtWindowSystem.h"

#include <QApplication>
#include <QCheckBox>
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
    // What a box says can be copied, an address that could not be opened among others.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.exec();
}

namespace {

// A question whose default, and whose answer to Escape or a close, is No.
void makeQuestion(QMessageBox& box)
{
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
}

} // namespace

bool QtWindowSystem::askYesNo(QWidget* owner, const std::string& text, const std::string& title)
{
    QMessageBox box(QMessageBox::Question, title.empty() ? QString(kProgramTitle) : QString::fromStdString(title),
                    displayText(text), QMessageBox::Yes | QMessageBox::No, owner);
    makeQuestion(box);
    return box.exec() == QMessageBox::Yes;
}

WindowSystem::CheckedAnswer QtWindowSystem::askYesNoWithCheck(QWidget* owner, const std::string& text,
                                                              const std::string& title,
                                                              const std::string& checkCaption)
{
    QMessageBox box(QMessageBox::Question, title.empty() ? QString(kProgramTitle) : QString::fromStdString(title),
                    displayText(text), QMessageBox::Yes | QMessageBox::No, owner);
    makeQuestion(box);
    auto* check = new QCheckBox(QString::fromStdString(checkCaption), &box);
    check->setObjectName(QStringLiteral("chkDoNotAsk"));
    box.setCheckBox(check);
    const bool yes = box.exec() == QMessageBox::Yes;
    return {yes, check->isChecked()};
}

void QtWindowSystem::runModal(QDialog& dialog) { dialog.exec(); }

void QtWindowSystem::endProgram()
{
    // Leaves every running event loop; the main window has already marked itself as ending.
    QCoreApplication::exit(0);
}

bool QtWindowSystem::placesWindows() const { return platformPlacesWindows(); }

} // namespace avix
