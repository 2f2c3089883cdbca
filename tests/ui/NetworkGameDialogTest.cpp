// The "Network Game" dialog: what each button asks for, the checks of what is typed, the host
// tab's two states, the list of games found, and Cancel at every moment.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "ui/NetworkGameDialog.h"
#include "ui/NetworkInput.h"
#include "ui/PlayerOptions.h"

namespace avix::test {
namespace {

class NetworkGameDialogTest : public ::testing::Test {
protected:
    NetworkGameDialog& open(const QStringList& names = {}, quint16 port = 0)
    {
        dialog = std::make_unique<NetworkGameDialog>(names, port, nullptr);
        dialog->show();
        return *dialog;
    }

    template <typename T>
    T* control(const char* name)
    {
        T* found = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* box(const char* name) { return control<QLineEdit>(name); }
    QLabel* label(const char* name) { return control<QLabel>(name); }
    QTreeWidget* found() { return control<QTreeWidget>("lstFoundGames"); }
    void click(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    void type(const char* name, const QString& text)
    {
        box(name)->clear();
        QTest::keyClicks(box(name), text);
    }
    void typeName(const char* name, const QString& text)
    {
        control<QComboBox>(name)->setEditText(QString());
        QTest::keyClicks(control<QComboBox>(name)->lineEdit(), text);
    }
    void showJoinTab() { control<QTabWidget>("tabsNetworkGame")->setCurrentWidget(control<QWidget>("tabJoin")); }
    bool shown(const char* name) { return control<QWidget>(name)->isVisible(); }
    QStringList rows()
    {
        QStringList texts;
        for (int i = 0; i < found()->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = found()->topLevelItem(i);
            texts << item->text(0) + '|' + item->text(1) + '|' + item->text(2);
        }
        return texts;
    }

    std::unique_ptr<NetworkGameDialog> dialog;
};

FoundGame game(const char* service, const char* host, const char* player, int rows, int cols, const char* address,
               quint16 port)
{
    return FoundGame{QString::fromUtf8(service),
                     QString::fromUtf8(host),
                     QString::fromUtf8(player),
                     rows,
                     cols,
                     1,
                     QString::fromUtf8(address),
                     port};
}

TEST_F(NetworkGameDialogTest, StartHostingAsksWithTheNameAsKeptAndThePort)
{
    struct Case {
        const char* name;
        const char* port;
        const char* keptName;
        quint16 keptPort;
    };
    for (const Case& c :
         {Case{"Ann", "40123", "Ann", 40123}, Case{"  Bob  ", "", "Bob", 0}, Case{"", " 0 ", "John Doe", 0},
          Case{"Annabelle", "65535", "Annabell", 65535}, Case{"Cy", "1", "Cy", 1}}) {
        open();
        QSignalSpy spy(dialog.get(), &NetworkGameDialog::hostRequested);
        typeName("cmbHostName", QString::fromUtf8(c.name));
        type("txtPort", QString::fromUtf8(c.port));
        click("cmdStartHosting");
        ASSERT_EQ(spy.count(), 1) << c.name;
        EXPECT_EQ(spy[0][0].toString(), QString::fromUtf8(c.keptName));
        EXPECT_EQ(spy[0][1].value<quint16>(), c.keptPort) << c.port;
        EXPECT_FALSE(shown("lblPortNote"));
    }
}

TEST_F(NetworkGameDialogTest, APortThatIsNoPortIsRefusedBesideItsBox)
{
    for (const char* port : {"65536", "99999", "abc", "-1", "4 5", "+80", "0x50"}) {
        open();
        QSignalSpy spy(dialog.get(), &NetworkGameDialog::hostRequested);
        type("txtPort", QString::fromUtf8(port));
        click("cmdStartHosting");
        EXPECT_EQ(spy.count(), 0) << port;
        EXPECT_TRUE(shown("lblPortNote")) << port;
        EXPECT_EQ(label("lblPortNote")->text(), hostPortNote());
        EXPECT_EQ(dialog->focusWidget(), box("txtPort")) << port;
        QTest::keyClicks(box("txtPort"), QStringLiteral("1"));
        EXPECT_FALSE(shown("lblPortNote")) << "a new edit takes the note away";
    }
}

TEST_F(NetworkGameDialogTest, ThePortBoxShowsTheRememberedPortAndTheNameBoxesTheRememberedNames)
{
    open({"Ann", "Bob"}, 40123);
    EXPECT_EQ(box("txtPort")->text(), QStringLiteral("40123"));
    for (const char* name : {"cmbHostName", "cmbJoinName"}) {
        QComboBox* names = control<QComboBox>(name);
        ASSERT_EQ(names->count(), 2) << name;
        EXPECT_EQ(names->itemText(0), QStringLiteral("Ann"));
        EXPECT_EQ(names->itemText(1), QStringLiteral("Bob"));
        EXPECT_TRUE(names->currentText().isEmpty()) << name;
        EXPECT_EQ(names->lineEdit()->maxLength(), 8) << name;
    }
    open({}, 0);
    EXPECT_TRUE(box("txtPort")->text().isEmpty()) << "0 is any free port: an empty box";
}

TEST_F(NetworkGameDialogTest, ANameKeyTheFileCannotKeepIsRefusedWithANote)
{
    open();
    for (const char* letter : {"A", "\u0142", "b"})
        QTest::sendKeyEvent(QTest::Click, control<QComboBox>("cmbHostName")->lineEdit(), Qt::Key_unknown,
                            QString::fromUtf8(letter), Qt::NoModifier);
    EXPECT_EQ(control<QComboBox>("cmbHostName")->currentText(), QStringLiteral("Ab"));
    EXPECT_TRUE(shown("lblHostNameNote"));
    EXPECT_TRUE(label("lblHostNameNote")->text().contains(QStringLiteral("cannot be kept")));
}

TEST_F(NetworkGameDialogTest, JoinAsksWithTheAddressPortCodeAndName)
{
    open();
    showJoinTab();
    QSignalSpy spy(dialog.get(), &NetworkGameDialog::joinRequested);
    type("txtAddress", QStringLiteral(" 192.168.1.20 "));
    type("txtJoinPort", QStringLiteral("40123"));
    type("txtCode", QStringLiteral("0427"));
    typeName("cmbJoinName", QStringLiteral("Bob"));
    click("cmdJoin");
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toString(), QStringLiteral("192.168.1.20"));
    EXPECT_EQ(spy[0][1].value<quint16>(), 40123);
    EXPECT_EQ(spy[0][2].toString(), QStringLiteral("0427"));
    EXPECT_EQ(spy[0][3].toString(), QStringLiteral("Bob"));
}

TEST_F(NetworkGameDialogTest, JoinRefusesEachWrongBoxBesideItAndAsksNothing)
{
    struct Case {
        const char* address;
        const char* port;
        const char* code;
        const char* note; // the one note shown
        const char* focus;
    };
    for (const Case& c : {Case{"", "40123", "1234", "lblAddressNote", "txtAddress"},
                          Case{"two words", "40123", "1234", "lblAddressNote", "txtAddress"},
                          Case{"host", "", "1234", "lblJoinPortNote", "txtJoinPort"},
                          Case{"host", "0", "1234", "lblJoinPortNote", "txtJoinPort"},
                          Case{"host", "65536", "1234", "lblJoinPortNote", "txtJoinPort"},
                          Case{"host", "40123", "123", "lblCodeNote", "txtCode"},
                          Case{"host", "40123", "12a4", "lblCodeNote", "txtCode"},
                          Case{"host", "40123", "", "lblCodeNote", "txtCode"}}) {
        open();
        showJoinTab();
        QSignalSpy spy(dialog.get(), &NetworkGameDialog::joinRequested);
        type("txtAddress", QString::fromUtf8(c.address));
        type("txtJoinPort", QString::fromUtf8(c.port));
        type("txtCode", QString::fromUtf8(c.code));
        click("cmdJoin");
        EXPECT_EQ(spy.count(), 0) << c.note << " " << c.address << c.port << c.code;
        for (const char* note : {"lblAddressNote", "lblJoinPortNote", "lblCodeNote"})
            EXPECT_EQ(shown(note), std::string(note) == c.note) << note << " for " << c.address << c.port << c.code;
        EXPECT_EQ(dialog->focusWidget(), box(c.focus)) << c.focus;
    }
}

TEST(NetworkInputTest, ReadsWhatIsTypedOrRefusesIt)
{
    EXPECT_EQ(hostPortFromText(QString()), quint16{0});
    EXPECT_EQ(hostPortFromText(QStringLiteral("00080")), quint16{80});
    EXPECT_EQ(hostPortFromText(QStringLiteral("123456")), std::nullopt);
    EXPECT_EQ(joinPortFromText(QStringLiteral(" 1 ")), quint16{1});
    EXPECT_EQ(joinPortFromText(QStringLiteral("\u0661")), std::nullopt) << "an Arabic-Indic one is no digit here";
    EXPECT_EQ(addressFromText(QStringLiteral("[fe80::1%eth0]")), QStringLiteral("fe80::1%eth0"));
    EXPECT_EQ(addressFromText(QStringLiteral("kitchen.local")), QStringLiteral("kitchen.local"));
    EXPECT_EQ(addressFromText(QStringLiteral("a\tb")), std::nullopt);
    for (const char* wrong : {"[]", "[::1", "host/path", "a\u200bb"})
        EXPECT_EQ(addressFromText(QString::fromUtf8(wrong)), std::nullopt) << wrong;
    EXPECT_EQ(addressFromText(QString(256, QLatin1Char('a'))), std::nullopt);
    EXPECT_EQ(gameCodeFromText(QStringLiteral(" 0007 ")), QStringLiteral("0007"));
    EXPECT_EQ(gameCodeFromText(QStringLiteral("12345")), std::nullopt);
    EXPECT_EQ(gameCodeFromText(QStringLiteral("\u0661\u0662\u0663\u0664")), std::nullopt);
}

TEST_F(NetworkGameDialogTest, TheHostTabWaitsWithTheAddressesPortAndCodeUntilAnErrorEndsIt)
{
    open();
    EXPECT_FALSE(shown("lblWaiting"));
    EXPECT_FALSE(shown("lblGameCode"));
    EXPECT_TRUE(control<QWidget>("cmdStartHosting")->isEnabled());

    dialog->showWaiting({"192.168.1.20", "fe80::1%eth0"}, 40123, QStringLiteral("0427"));
    EXPECT_TRUE(shown("lblWaiting"));
    EXPECT_EQ(label("lblWaiting")->text(), QStringLiteral("Waiting for a player ..."));
    const QString where = label("lblAddresses")->text();
    for (const char* part : {"192.168.1.20", "fe80::1%eth0", "40123"})
        EXPECT_TRUE(where.contains(QString::fromLatin1(part))) << part << " in " << where.toStdString();
    EXPECT_EQ(label("lblGameCode")->text(), QStringLiteral("0427"));
    EXPECT_EQ(label("lblGameCode")->accessibleName(), QStringLiteral("Game code 0 4 2 7")) << "read digit by digit";
    EXPECT_TRUE(label("lblAddresses")->accessibleName().contains(QStringLiteral("192.168.1.20")));
    EXPECT_GE(label("lblGameCode")->font().pointSizeF(), 2 * dialog->font().pointSizeF()) << "large enough to read";
    for (const char* name : {"cmbHostName", "txtPort", "cmdStartHosting"})
        EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;
    auto* tabs = control<QTabWidget>("tabsNetworkGame");
    EXPECT_FALSE(tabs->isTabEnabled(tabs->indexOf(control<QWidget>("tabJoin"))));
    EXPECT_TRUE(control<QWidget>("cmdCancel")->isEnabled());

    dialog->showError(QStringLiteral("The game code is wrong."));
    EXPECT_FALSE(shown("lblWaiting"));
    EXPECT_FALSE(shown("lblGameCode"));
    EXPECT_TRUE(shown("lblNetworkError"));
    EXPECT_EQ(label("lblNetworkError")->text(), QStringLiteral("The game code is wrong."));
    EXPECT_TRUE(control<QWidget>("cmdStartHosting")->isEnabled());
    EXPECT_TRUE(tabs->isTabEnabled(tabs->indexOf(control<QWidget>("tabJoin"))));
}

TEST_F(NetworkGameDialogTest, JoiningDisablesTheJoinBoxesUntilAnError)
{
    open();
    showJoinTab();
    EXPECT_FALSE(shown("lblJoining"));
    dialog->showJoining();
    EXPECT_TRUE(shown("lblJoining"));
    for (const char* name : {"txtAddress", "txtJoinPort", "txtCode", "cmbJoinName", "cmdJoin", "lstFoundGames"})
        EXPECT_FALSE(control<QWidget>(name)->isEnabled()) << name;
    dialog->showError(QStringLiteral("This game already has two players."));
    EXPECT_FALSE(shown("lblJoining"));
    EXPECT_TRUE(control<QWidget>("cmdJoin")->isEnabled());
    EXPECT_EQ(label("lblNetworkError")->text(), QStringLiteral("This game already has two players."));
}

TEST_F(NetworkGameDialogTest, CancelAsksOnceAtEveryMomentAndCloses)
{
    enum class Moment { Idle, Waiting, Joining, AfterError };
    enum class Way { Button, Escape, Close };
    for (Moment moment : {Moment::Idle, Moment::Waiting, Moment::Joining, Moment::AfterError})
        for (Way way : {Way::Button, Way::Escape, Way::Close}) {
            open();
            QSignalSpy spy(dialog.get(), &NetworkGameDialog::cancelled);
            if (moment == Moment::Waiting)
                dialog->showWaiting({"127.0.0.1"}, 5000, QStringLiteral("1111"));
            if (moment == Moment::Joining)
                dialog->showJoining();
            if (moment == Moment::AfterError)
                dialog->showError(QStringLiteral("The connection to Ann was lost."));
            if (way == Way::Button)
                click("cmdCancel");
            else if (way == Way::Escape)
                QTest::keyClick(dialog.get(), Qt::Key_Escape);
            else
                dialog->close();
            EXPECT_EQ(spy.count(), 1) << int(moment) << " " << int(way);
            EXPECT_FALSE(dialog->isVisible()) << int(moment) << " " << int(way);
            dialog->reject();
            EXPECT_EQ(spy.count(), 1) << "once only";
        }
}

TEST_F(NetworkGameDialogTest, TheFoundListFollowsGamesAsTheyComeAndGo)
{
    open();
    showJoinTab();
    const FoundGame ann = game("Avix Ann", "kitchen", "Ann", 7, 11, "192.168.1.20", 40123);
    const FoundGame bob = game("Avix Bob", "study", "Bob", 9, 13, "192.168.1.21", 40999);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(label("lblDiscovery")->text(), NetworkGameDialog::lookingText());
    dialog->setFoundGames({ann});
    EXPECT_EQ(rows(), QStringList{"kitchen|Ann|7 x 11"});
    EXPECT_EQ(label("lblDiscovery")->text(), NetworkGameDialog::pickText());
    dialog->setFoundGames({ann, bob});
    EXPECT_EQ(rows(), (QStringList{"kitchen|Ann|7 x 11", "study|Bob|9 x 13"}));

    found()->setCurrentItem(found()->topLevelItem(1));
    EXPECT_EQ(box("txtAddress")->text(), QStringLiteral("192.168.1.21"));
    EXPECT_EQ(box("txtJoinPort")->text(), QStringLiteral("40999"));

    QSignalSpy joined(dialog.get(), &NetworkGameDialog::joinRequested);
    found()->setFocus();
    QTest::keyClick(found(), Qt::Key_Return);
    EXPECT_EQ(dialog->focusWidget(), box("txtCode")) << "a game chosen: the code comes next";
    EXPECT_FALSE(shown("lblCodeNote")) << "Return on a game is no Join without a code";
    EXPECT_EQ(joined.count(), 0);

    type("txtAddress", QStringLiteral("10.0.0.5"));
    dialog->setFoundGames({bob, ann});
    EXPECT_EQ(found()->currentItem()->text(1), QStringLiteral("Bob")) << "the pick follows its game";
    EXPECT_EQ(box("txtAddress")->text(), QStringLiteral("10.0.0.5")) << "an update leaves what was typed";

    dialog->setFoundGames({ann});
    EXPECT_EQ(rows(), QStringList{"kitchen|Ann|7 x 11"});
    EXPECT_EQ(found()->currentItem(), nullptr) << "the picked game went";
    dialog->setFoundGames({});
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(label("lblDiscovery")->text(), NetworkGameDialog::lookingText());
}

TEST_F(NetworkGameDialogTest, WithoutDiscoveryTheJoinTabSaysSoAndATypedAddressJoins)
{
    open();
    showJoinTab();
    EXPECT_NE(label("lblDiscovery")->text(), NetworkGameDialog::discoveryUnavailableText());
    dialog->setDiscoveryUnavailable();
    EXPECT_EQ(label("lblDiscovery")->text(),
              QStringLiteral("Games on this network cannot be found here: type the host's address."));
    EXPECT_EQ(label("lblDiscovery")->accessibleName(), NetworkGameDialog::discoveryUnavailableText());
    EXPECT_FALSE(found()->isEnabled());
    dialog->showJoining();
    dialog->showError(QStringLiteral("The game code is wrong."));
    EXPECT_FALSE(found()->isEnabled()) << "still nothing to find after an error";

    QSignalSpy spy(dialog.get(), &NetworkGameDialog::joinRequested);
    type("txtAddress", QStringLiteral("::1"));
    type("txtJoinPort", QStringLiteral("5000"));
    type("txtCode", QStringLiteral("9999"));
    click("cmdJoin");
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toString(), QStringLiteral("::1"));
}

TEST_F(NetworkGameDialogTest, EveryControlHasANameAScreenReaderReads)
{
    open();
    for (const char* name :
         {"tabHost", "tabJoin", "cmbHostName", "txtPort", "cmdStartHosting", "lblWaiting", "lblGameCode",
          "lstFoundGames", "txtAddress", "txtJoinPort", "txtCode", "cmbJoinName", "cmdJoin", "cmdCancel"})
        EXPECT_FALSE(control<QWidget>(name)->accessibleName().isEmpty()) << name;
}

TEST_F(NetworkGameDialogTest, TheKeyboardAloneHostsAndJoins)
{
    open();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QSignalSpy hosted(dialog.get(), &NetworkGameDialog::hostRequested);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ann"));
    QTest::keyClick(dialog.get(), Qt::Key_P, Qt::AltModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(hosted.count(), 1);
    EXPECT_EQ(hosted[0][0].toString(), QStringLiteral("Ann"));
    EXPECT_EQ(hosted[0][1].value<quint16>(), 4000);

    open();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QSignalSpy joined(dialog.get(), &NetworkGameDialog::joinRequested);
    QTest::keyClick(dialog.get(), Qt::Key_I, Qt::AltModifier);
    QTest::keyClick(dialog.get(), Qt::Key_A, Qt::AltModifier);
    for (const char* text : {"127.0.0.1", "4000", "1234", "Bob"}) {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(joined.count(), 1);
    EXPECT_EQ(joined[0][0].toString(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(joined[0][2].toString(), QStringLiteral("1234"));
    EXPECT_EQ(joined[0][3].toString(), QStringLiteral("Bob"));
}

TEST(PlayerOptionsTest, TheNetworkPortIsKeptAndIsAnyFreePortWhenUnreadable)
{
    TempFolder folder;
    const QString ini = QString::fromStdString(folder.file("window.ini"));
    EXPECT_EQ(PlayerOptions(ini).networkPort(), 0) << "never typed";
    PlayerOptions(ini).setNetworkPort(40123);
    EXPECT_EQ(PlayerOptions(ini).networkPort(), 40123);
    for (const char* value : {"65536", "-5", "port", ""}) {
        writeBytes(folder.file("window.ini"), std::string("[Network]\nport=") + value + "\n");
        EXPECT_EQ(PlayerOptions(ini).networkPort(), 0) << value;
    }
}

} // namespace
} // namespace avix::test
