// The player's window.ini in any state (a folder or a pipe in its place or its lock's, a lock
// another copy keeps, a file no one may read, numbers beyond any screen) never holds the window
// up, never shows a box and never touches avix.cfg; the window's place and the options are then
// simply not kept.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <QLockFile>
#include <QScreen>

#include "MainWindowFixture.h"
#include "support/HangGuard.h"
#include "support/Unprivileged.h"
#include "ui/IniFile.h"
#include "ui/PlayerOptions.h"
#include "ui/WindowPlacement.h"

namespace avix {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What a case puts in place of window.ini or its lock before the run.
enum class Odd {
    LockIsAFolder,
    LockIsAPipe,
    LockIsHeld,
    IniIsAFolder,
    IniIsAPipe,
    IniLinksToAPipe,
    HugeSize,
    HugePlace,
    LowestPlace
};

struct OddCase {
    const char* name;
    Odd odd;
};
void PrintTo(const OddCase& c, std::ostream* os) { *os << c.name; }

const std::string kKept = "[MainWindow]\nplace=@Point(40 50)\nsize=@Size(640 480)\n\n[Options]\nplayAgain=false\n";

class WindowIniTest : public test::MainWindowFixture {
protected:
    std::string iniName() const { return folder.file("config/window.ini"); }
    QString ini() const { return QString::fromStdString(iniName()); }

    void plant(Odd odd)
    {
        fs::create_directories(folder.file("config"));
        const std::string lock = iniName() + ".lock";
        switch (odd) {
        case Odd::LockIsAFolder:
            test::writeBytes(iniName(), kKept);
            fs::create_directory(lock);
            break;
        case Odd::LockIsAPipe:
            test::writeBytes(iniName(), kKept);
            ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0);
            break;
        case Odd::LockIsHeld:
            test::writeBytes(iniName(), kKept);
            holder_ = std::make_unique<QLockFile>(QString::fromStdString(lock)); // a live process's lock
            ASSERT_TRUE(holder_->tryLock(0));
            break;
        case Odd::IniIsAFolder: fs::create_directory(iniName()); break;
        case Odd::IniIsAPipe: ASSERT_EQ(::mkfifo(iniName().c_str(), 0644), 0); break;
        case Odd::IniLinksToAPipe:
            ASSERT_EQ(::mkfifo(folder.file("config/pipe").c_str(), 0644), 0);
            fs::create_symlink("pipe", iniName());
            break;
        case Odd::HugeSize:
            test::writeBytes(iniName(), "[MainWindow]\nplace=@Point(10 10)\nsize=@Size(2147483647 2147483647)\n");
            break;
        case Odd::HugePlace:
            test::writeBytes(iniName(), "[MainWindow]\nplace=@Point(2147483647 2147483647)\nsize=@Size(640 480)\n");
            break;
        case Odd::LowestPlace:
            test::writeBytes(
                iniName(), "[MainWindow]\nplace=@Point(-2147483648 -2147483648)\nsize=@Size(2147483647 2147483647)\n");
            break;
        }
    }

    // What a run of the game does with the file: reads the option and the place, shows the window
    // where it was, keeps a move of it and a change of the option, and saves as it ends.
    void runAsTheGameDoes()
    {
        PlayerOptions options(ini());
        window->setPlayAgain(options.playAgain());
        QObject::connect(window.get(), &MainWindow::playAgainChanged,
                         [&options](bool on) { options.setPlayAgain(on); });
        WindowPlacement placement(ini());
        placement.restoreAndFollow(*window);
        test::settle();
        restored_ = window->geometry();
        window->move(window->pos() + QPoint(30, 20));
        test::settle();
        menuItem("mnuPlayAgain")->trigger();
        test::settle();
        left_ = window->geometry();
    }

    std::unique_ptr<QLockFile> holder_;
    QRect restored_, left_; // the window as the kept place put it, and as the run left it
};

class WindowIniCases : public WindowIniTest, public ::testing::WithParamInterface<OddCase> {};

TEST_P(WindowIniCases, NeverHoldsTheWindowUpNorShowsABoxNorTouchesTheSettings)
{
    const Odd odd = GetParam().odd;
    ASSERT_NO_FATAL_FAILURE(plant(odd));
    const test::HangGuard guard(GetParam().name, 60s); // a wait without end fails the whole run
    ASSERT_NO_FATAL_FAILURE(open());
    const std::string settingsBefore = folder.read("avix.cfg");
    const std::string iniBefore = odd <= Odd::LockIsHeld ? folder.read("config/window.ini") : "";
    runAsTheGameDoes();

    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(windows.boxes.empty()) << windows.boxes.front().text;
    EXPECT_EQ(folder.read("avix.cfg"), settingsBefore);
    const QRect area = window->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(restored_)) << "the window comes back on its screen";
    switch (odd) {
    case Odd::LockIsAFolder:
    case Odd::LockIsAPipe:
    case Odd::LockIsHeld:
        EXPECT_EQ(folder.read("config/window.ini"), iniBefore) << "nothing is kept this time";
        EXPECT_EQ(restored_.topLeft(), QPoint(40, 50)) << "but the kept place was read";
        EXPECT_EQ(fs::is_directory(iniName() + ".lock"), odd == Odd::LockIsAFolder);
        EXPECT_EQ(fs::is_fifo(iniName() + ".lock"), odd == Odd::LockIsAPipe);
        break;
    case Odd::IniIsAFolder: EXPECT_TRUE(fs::is_directory(iniName())); break;
    case Odd::IniIsAPipe: EXPECT_TRUE(fs::is_fifo(iniName())); break;
    case Odd::IniLinksToAPipe: EXPECT_TRUE(fs::is_fifo(iniName())); break;
    case Odd::HugeSize:
    case Odd::LowestPlace:
        EXPECT_GT(restored_.width(), area.width() * 9 / 10) << "as large as the screen allows";
        EXPECT_GT(restored_.height(), area.height() * 8 / 10) << "as large as the screen allows";
        break;
    case Odd::HugePlace: EXPECT_EQ(restored_.size(), QSize(640, 480)); break;
    }
    holder_.reset();
    window.reset();
    if (odd >= Odd::HugeSize) {
        const auto kept = WindowPlacement(ini()).load();
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(*kept, left_) << "the move was kept";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowIniCases,
    ::testing::Values(OddCase{"LockIsAFolder", Odd::LockIsAFolder}, OddCase{"LockIsAPipe", Odd::LockIsAPipe},
                      OddCase{"LockIsHeld", Odd::LockIsHeld}, OddCase{"IniIsAFolder", Odd::IniIsAFolder},
                      OddCase{"IniIsAPipe", Odd::IniIsAPipe}, OddCase{"IniLinksToAPipe", Odd::IniLinksToAPipe},
                      OddCase{"HugeSize", Odd::HugeSize}, OddCase{"HugePlace", Odd::HugePlace},
                      OddCase{"LowestPlace", Odd::LowestPlace}),
    [](const auto& info) { return std::string(info.param.name); });

// A file no one may read is neither read nor saved over; as root, which reads it anyway, the case
// runs again as an ordinary user.
TEST_F(WindowIniTest, AnUnreadableFileIsNeitherReadNorReplaced)
{
    AVIX_RUN_UNPRIVILEGED();
    fs::create_directories(folder.file("config"));
    test::writeBytes(iniName(), "[Options]\nplayAgain=true\n");
    ASSERT_EQ(::chmod(iniName().c_str(), 0), 0);
    const test::HangGuard guard("an unreadable window.ini", 60s);
    ASSERT_NO_FATAL_FAILURE(open());
    const std::string settingsBefore = folder.read("avix.cfg");
    EXPECT_FALSE(PlayerOptions(ini()).playAgain());
    runAsTheGameDoes();
    EXPECT_TRUE(windows.boxes.empty());
    EXPECT_EQ(folder.read("avix.cfg"), settingsBefore);
    window.reset();
    ASSERT_EQ(::chmod(iniName().c_str(), 0644), 0);
    EXPECT_EQ(folder.read("config/window.ini"), "[Options]\nplayAgain=true\n");
}

// Two owners of one file (the options and the placement) each save their own values on top of
// what the file holds then: neither loses the other's, nor a key the game does not know.
TEST(IniFileTest, EachSaveKeepsWhatOthersSaved)
{
    test::TempFolder folder;
    const QString name = QString::fromStdString(folder.file("sub/window.ini"));
    IniFile first(name), second(name);
    first.setValue(QStringLiteral("Options/playAgain"), true);
    ASSERT_TRUE(first.save());
    second.setValue(QStringLiteral("MainWindow/size"), QSize(700, 500));
    ASSERT_TRUE(second.save());
    EXPECT_TRUE(second.value(QStringLiteral("Options/playAgain")).toBool()) << "read back after the save";
    const IniFile later(name);
    EXPECT_TRUE(later.value(QStringLiteral("Options/playAgain")).toBool());
    EXPECT_EQ(later.value(QStringLiteral("MainWindow/size")).toSize(), QSize(700, 500));
    EXPECT_FALSE(fs::exists(folder.file("sub/window.ini.lock"))) << "the lock goes with the save";

    test::writeBytes(folder.file("sub/window.ini"), "[Elsewhere]\nkey=kept\n");
    IniFile third(name);
    third.setValue(QStringLiteral("Options/playAgain"), false);
    ASSERT_TRUE(third.save());
    EXPECT_EQ(IniFile(name).value(QStringLiteral("Elsewhere/key")).toString(), QStringLiteral("kept"));
}

// Only a file that may be read whole is read: one beyond the limit reads as no values.
TEST(IniFileTest, AFileBeyondTheLimitIsNotRead)
{
    test::TempFolder folder;
    const std::string name = folder.file("window.ini");
    test::writeBytes(name, "[Options]\nplayAgain=true\n" + std::string(std::size_t(IniFile::kLargest), ';'));
    EXPECT_FALSE(IniFile(QString::fromStdString(name)).contains(QStringLiteral("Options/playAgain")));
    IniFile file(QString::fromStdString(name));
    file.setValue(QStringLiteral("Options/playAgain"), false);
    EXPECT_FALSE(file.save()) << "nor saved over";
}

} // namespace
} // namespace avix
