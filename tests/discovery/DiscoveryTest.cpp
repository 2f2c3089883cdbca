// Finding network games: without a daemon the join tab says so; with one (started for the test
// by with-avahi, in a network namespace of its own) an announced host is listed, cut to size
// when its announcement is hostile, and leaves the list when it withdraws.
#include <stdlib.h>

#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "platform/AvahiDiscovery.h"
#include "support/TempFolder.h"
#include "ui/NetworkGameDialog.h"

namespace avix::test {
namespace {

constexpr int kVersion = 1;
// The longest the join tab may take to list a host or drop one.
constexpr int kListedWithinMs = 3000;

bool daemonStarted() { return qEnvironmentVariableIsSet("AVIX_TEST_AVAHI"); }

// Runs the event loop until `done` or the limit; true when `done`.
bool waitFor(const std::function<bool()>& done, int limitMs = kListedWithinMs)
{
    QDeadlineTimer deadline(limitMs);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(10);
    return done();
}

// The list's rows, "COMPUTER|PLAYER|BOARD" each, one after another with "; " between.
std::string rows(NetworkGameDialog& dialog)
{
    QStringList texts;
    auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lstFoundGames"));
    for (int i = 0; list && i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        texts << item->text(0) + '|' + item->text(1) + '|' + item->text(2);
    }
    return texts.join(QStringLiteral("; ")).toStdString();
}

TEST(DiscoveryWithoutDaemon, NothingIsFoundAndTheJoinTabSaysSo)
{
    TempFolder folder;
    const QByteArray saved = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", QByteArray("unix:path=") + folder.file("no-bus").c_str());
    AvahiDiscovery discovery(kVersion);
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", saved);
    EXPECT_FALSE(discovery.available());
    EXPECT_FALSE(discovery.failure().empty());
    int told = 0;
    discovery.announce("kitchen", "Ann", 7, 11, 40123);
    discovery.browse([&told](const std::vector<FoundGame>&) { ++told; });
    QTest::qWait(50);
    EXPECT_EQ(told, 0);
    discovery.withdraw();
    discovery.stopBrowsing();

    NetworkGameDialog dialog({}, 0, nullptr);
    showFoundGames(discovery, dialog);
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblDiscovery"))->text(),
              QStringLiteral("Games on this network cannot be found here: type the host's address."));
}

// A desktop whose system bus runs without the daemon: a bus of the test's own, with no Avahi on it.
TEST(DiscoveryWithoutDaemon, ABusWithoutTheDaemonMeansNothingCanBeFound)
{
    const QString busDaemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (busDaemon.isEmpty())
        GTEST_SKIP() << "dbus-daemon is not installed (script/bootstrap test installs it)";
    TempFolder folder;
    const std::string socket = folder.file("bus");
    writeBytes(folder.file("bus.conf"), "<busconfig><type>system</type><listen>unix:path=" + socket +
                                            "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                                            "<allow user=\"*\"/><allow own=\"*\"/>"
                                            "<allow send_destination=\"*\"/></policy></busconfig>");
    QProcess bus;
    bus.start(busDaemon, {QStringLiteral("--config-file=") + QString::fromStdString(folder.file("bus.conf")),
                          QStringLiteral("--nofork"), QStringLiteral("--nopidfile")});
    ASSERT_TRUE(bus.waitForStarted(5000));
    const bool listening = waitFor([&] { return QFileInfo::exists(QString::fromStdString(socket)); });
    if (listening) {
        const QByteArray saved = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", QByteArray("unix:path=") + socket.c_str());
        AvahiDiscovery discovery(kVersion);
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", saved);
        EXPECT_FALSE(discovery.available());
        EXPECT_EQ(discovery.failure(), "Daemon not running");
    }
    bus.terminate();
    bus.waitForFinished(5000);
    ASSERT_TRUE(listening) << "the bus of the test's own did not start";
}

class DiscoveryWithDaemon : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!daemonStarted())
            GTEST_SKIP() << "no Avahi daemon of the test's own (tests/discovery/with-avahi starts one, as root)";
        host = std::make_unique<AvahiDiscovery>(kVersion);
        joiner = std::make_unique<AvahiDiscovery>(kVersion);
        ASSERT_TRUE(host->available()) << host->failure();
        ASSERT_TRUE(joiner->available()) << joiner->failure();
        dialog = std::make_unique<NetworkGameDialog>(QStringList{}, 0, nullptr);
        dialog->show();
        showFoundGames(*joiner, *dialog);
        watcher = std::make_unique<AvahiDiscovery>(kVersion);
        watcher->browse([this](const std::vector<FoundGame>& games) { watched = games; });
    }

    // Every host of the case has gone by now (the case's own ones are gone with it): the daemon
    // drops their announcements before the next case begins.
    void TearDown() override
    {
        if (!watcher)
            return;
        host.reset();
        EXPECT_TRUE(waitFor([this] { return watched.empty(); })) << watched.size() << " still announced";
    }

    std::unique_ptr<AvahiDiscovery> watcher;
    std::vector<FoundGame> watched;
    std::unique_ptr<AvahiDiscovery> host;
    std::unique_ptr<AvahiDiscovery> joiner;
    std::unique_ptr<NetworkGameDialog> dialog;
};

TEST_F(DiscoveryWithDaemon, AnAnnouncedHostIsListedWithinThreeSecondsAndGoesWhenWithdrawn)
{
    host->announce("kitchen", "Ann", 7, 11, 40123);
    ASSERT_TRUE(waitFor([&] { return rows(*dialog) == "avixtest|Ann|7 x 11"; })) << rows(*dialog);

    // Picking it fills in the address and port to join.
    auto* list = dialog->findChild<QTreeWidget*>(QStringLiteral("lstFoundGames"));
    list->setCurrentItem(list->topLevelItem(0));
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("txtAddress"))->text(), QStringLiteral("10.77.0.1"));
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("txtJoinPort"))->text(), QStringLiteral("40123"));

    host->withdraw();
    EXPECT_TRUE(waitFor([&] { return rows(*dialog).empty(); })) << rows(*dialog);
}

TEST_F(DiscoveryWithDaemon, TheAnnouncementCarriesTheVersionAndItsFieldsAreCutToSize)
{
    std::vector<FoundGame> games;
    AvahiDiscovery other(kVersion);
    other.browse([&games](const std::vector<FoundGame>& found) { games = found; });
    host->announce("kitchen", QString::fromUtf8("  Ann\x01\u200b Marie-Louise  "), 5000, 0, 40123);
    ASSERT_TRUE(waitFor([&] { return games.size() == 1; }));
    EXPECT_EQ(games[0].player, QStringLiteral("Ann Mari")) << "no control or format character, eight letters";
    EXPECT_EQ(games[0].rows, 0) << "a board side beyond 999 is unknown";
    EXPECT_EQ(games[0].cols, 0);
    EXPECT_EQ(games[0].version, kVersion);
    EXPECT_EQ(games[0].port, 40123);
    EXPECT_EQ(rows(*dialog), "avixtest|Ann Mari|") << "no board shown when unknown";
}

TEST_F(DiscoveryWithDaemon, TwoHostsOfOneNameAreBothListed)
{
    AvahiDiscovery second(kVersion);
    host->announce("kitchen", "Ann", 7, 11, 40123);
    second.announce("kitchen", "Ann", 9, 13, 40124);
    ASSERT_TRUE(waitFor([&] { return rows(*dialog).find("; ") != std::string::npos; })) << rows(*dialog);
    EXPECT_NE(rows(*dialog).find("avixtest|Ann|7 x 11"), std::string::npos) << rows(*dialog);
    EXPECT_NE(rows(*dialog).find("avixtest|Ann|9 x 13"), std::string::npos) << rows(*dialog);
}

TEST_F(DiscoveryWithDaemon, ClosingTheDialogStopsTheBrowsing)
{
    host->announce("kitchen", "Ann", 7, 11, 40123);
    ASSERT_TRUE(waitFor([&] { return !rows(*dialog).empty(); }));
    dialog->reject();
    // Another copy that is still browsing sees the next host; the closed dialog no longer does.
    std::vector<FoundGame> games;
    AvahiDiscovery other(kVersion);
    other.browse([&games](const std::vector<FoundGame>& found) { games = found; });
    AvahiDiscovery second(kVersion);
    second.announce("study", "Bob", 9, 13, 40124);
    ASSERT_TRUE(waitFor([&] { return games.size() == 2; }));
    QTest::qWait(100);
    EXPECT_EQ(rows(*dialog), "avixtest|Ann|7 x 11");
}

} // namespace
} // namespace avix::test

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
