// Makes sample.png, the picture of a game in progress that the sample screen shows: the real main
// window, offscreen, with a short two-player game played through its own click handlers.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include "rules/BoardGeometry.h"
#include "settings/DefaultSettings.h"
#include "ui/MainWindow.h"
#include "ui/QuietServices.h"

namespace {

using avix::MainWindow;

// The sample screen's picture size, in pixels.
constexpr int kSampleWidth = 247;
constexpr int kSampleHeight = 267;
// The catalogue's screenshot: a window of 24 x 14 squares.
constexpr int kScreenshotWidth = 24 * 400 + 150, kScreenshotHeight = 14 * 400 + 1370;

// A staging folder with the program's pictures and a default avix.cfg, so the player's own
// settings beside the program are neither read nor written.
bool stageFolder(const QString& programFolder, const QString& staging)
{
    const QStringList pictures = QDir(programFolder).entryList({"*.ico", "*.bmp"}, QDir::Files);
    if (pictures.size() < 13)
        return false;
    for (const QString& name : pictures)
        QFile::copy(programFolder + "/" + name, staging + "/" + name);
    QFile config(staging + "/avix.cfg");
    const std::string bytes = avix::settings::defaultFileBytes();
    return config.open(QIODevice::WriteOnly)
           && config.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size());
}

// Ann and Bob take turns; Ann completes a row and a diagonal, Bob a column.
void playStagedGame(MainWindow& window, avix::QuietServices& services)
{
    struct Move {
        int row, col;
        int letter; // 0 the S button, 1 the O button
    };
    const Move moves[] = {
        {1, 1, 0}, {1, 2, 1}, {1, 3, 0}, // Ann S, Bob O, Ann S: S-O-S across for Ann
        {2, 5, 1}, {1, 5, 0}, {4, 1, 0}, // Ann O, Bob S, Ann S
        {3, 5, 0},                       // Bob S: S-O-S down for Bob
        {2, 2, 1}, {3, 3, 0},            // Bob O, Ann S: S-O-S on the diagonal for Ann
        {5, 2, 1}, {4, 7, 1}, {5, 8, 0}, {3, 8, 1},
    };
    const int cols = window.game().position().cols();
    for (const Move& move : moves) {
        window.picChooseLetterClick(move.letter);
        window.iconboxMouseDown(move.row * cols + move.col, Qt::LeftButton);
        services.runSteps();
    }
}

// The real main window at an outer size in twips, with the staged game played on it.
std::optional<QPixmap> stagedGame(const QString& folder, int widthTwips, int heightTwips)
{
    avix::QuietServices services(folder);
    MainWindow window(services.services());
    window.show();
    QCoreApplication::processEvents();
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    window.resize(QSize(avix::pixelsFromTwips(widthTwips), avix::pixelsFromTwips(heightTwips)) - frame);
    QCoreApplication::processEvents();
    window.game().setPlayerNames("Ann", "Bob");
    window.game().setTwoPlayers(true);
    if (!window.setupBeforeStart())
        return std::nullopt;
    window.startGame();
    services.runSteps();
    playStagedGame(window, services);
    QCoreApplication::processEvents();
    return window.grab();
}

bool save(const QPixmap& picture, const QString& target)
{
    if (picture.save(target, "PNG"))
        return true;
    std::fprintf(stderr, "sample screen: cannot write %s\n", qPrintable(target));
    return false;
}

} // namespace

// The pictures are taken from PROGRAM_FOLDER, which gets sample.png; given SCREENSHOT, a larger
// game is saved there whole instead, for the desktop's software catalogue.
int main(int argc, char* argv[])
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER [SCREENSHOT.png]\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString programFolder = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir staging;
    if (!staging.isValid() || !stageFolder(programFolder, staging.path())) {
        std::fprintf(stderr, "sample screen: the piece pictures are not in %s\n", argv[1]);
        return 1;
    }

    if (argc == 3) {
        const auto shot = stagedGame(staging.path(), kScreenshotWidth, kScreenshotHeight);
        return shot && save(*shot, QString::fromLocal8Bit(argv[2])) ? 0 : 1;
    }
    // The smallest window: a board of 11 x 7 squares.
    const auto sample = stagedGame(staging.path(), avix::geometry::kMinWindowWidth, avix::geometry::kMinWindowHeight);
    if (!sample) {
        std::fprintf(stderr, "sample screen: the board could not be set up\n");
        return 1;
    }
    if (!save(sample->scaled(kSampleWidth, kSampleHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
              programFolder + "/sample.png"))
        return 1;
    return 0;
}
