// Every control a person can reach in the two dialogs tells screen readers what it is.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

#include "game/GameState.h"
#include "ui/NetworkGameDialog.h"
#include "ui/PlayersDialog.h"
#include "ui/SettingsDialog.h"
#include "MainWindowFixture.h"
#include "support/AccessibleTree.h"

namespace avix::test {
namespace {

// A scroll bar its area never shows (a list's header has two).
bool neverShown(QWidget* control)
{
    auto* bar = qobject_cast<QScrollBar*>(control);
    QWidget* container = bar ? bar->parentWidget() : nullptr;
    auto* area = container ? qobject_cast<QAbstractScrollArea*>(container->parentWidget()) : nullptr;
    if (!area)
        return false;
    const Qt::ScrollBarPolicy policy =
        bar->orientation() == Qt::Vertical ? area->verticalScrollBarPolicy() : area->horizontalScrollBarPolicy();
    return policy == Qt::ScrollBarAlwaysOff;
}

// The controls a person works with whose accessible name is empty, by object name.
std::string unnamedControls(QWidget& dialog)
{
    QStringList unnamed;
    for (QWidget* control : dialog.findChildren<QWidget*>()) {
        const bool works = control->focusPolicy() != Qt::NoFocus || qobject_cast<QScrollBar*>(control);
        if (!works || control->isHidden() || control->window() != &dialog) // a drop-down's list is its box's
            continue;
        if (neverShown(control))
            continue;
        if (qobject_cast<QLineEdit*>(control) && qobject_cast<QComboBox*>(control->parentWidget()))
            continue; // an editable box's own line: the box carries the name
        QAccessibleInterface* about = QAccessible::queryAccessibleInterface(control);
        if (!about || about->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << control->objectName() + " (" + control->metaObject()->className() + ")";
    }
    return unnamed.join(", ").toStdString();
}

class ControlNamesTest : public MainWindowFixture {};

TEST_F(ControlNamesTest, EveryControlOfThePlayersDialogHasAName)
{
    open();
    GameState state;
    settings::SettingsStore& store = window->store();
    PlayersDialog dialog(state, store, window.get());
    EXPECT_EQ(unnamedControls(dialog), "");
}

TEST_F(ControlNamesTest, EveryControlOfTheSettingsDialogHasAName)
{
    open();
    SettingsDialog dialog(window->store(), QString::fromStdString(folder.path()), window.get());
    EXPECT_EQ(unnamedControls(dialog), "");
}

TEST_F(ControlNamesTest, EveryControlOfTheNetworkGameDialogHasAName)
{
    NetworkGameDialog dialog({"Ann"}, 0, nullptr);
    dialog.show();
    EXPECT_EQ(unnamedControls(dialog), "");
    dialog.showWaiting({"127.0.0.1"}, 4000, QStringLiteral("1234"));
    EXPECT_EQ(unnamedControls(dialog), "");
}

// The tree a screen reader walks: nothing hidden, nothing without a name, before a game and in one.
TEST_F(ControlNamesTest, TheWindowsTreeHoldsOnlyShownAndNamedControls)
{
    copyPictures();
    open();
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window.get());
    EXPECT_EQ(hiddenOrUnnamed(root).join(", ").toStdString(), "");
    startGame();
    EXPECT_EQ(hiddenOrUnnamed(root).join(", ").toStdString(), "");
    GameState state;
    PlayersDialog players(state, window->store(), window.get());
    players.show();
    EXPECT_EQ(hiddenOrUnnamed(QAccessible::queryAccessibleInterface(&players)).join(", ").toStdString(), "");
}

} // namespace
} // namespace avix::test
