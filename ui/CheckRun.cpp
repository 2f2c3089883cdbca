// Runs the real main window on quiet services and reports, line by line, what an installed copy found.
#include "ui/CheckRun.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ChmArchive.h"
#include "platform/ProgramFolder.h"
#include "settings/Appearance.h"
#include "settings/SettingsStore.h"
#include "settings/RecordFile.h"
#include "sound/SoundPool.h"
#include "ui/BoardWidget.h"
#include "ui/MainWindow.h"
#include "ui/NetworkCheck.h"
#include "ui/QuietServices.h"
#include "ui/SettingsDialog.h"

namespace avix {

namespace {

void say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

QString inFolder(const QString& folder, std::string_view name)
{
    return ProgramFolder::file(folder, QString::fromLatin1(name.data(), qsizetype(name.size())));
}

// Every piece picture and the mouse picture, loaded as the game loads them.
bool checkPictures(const QString& data)
{
    int loaded = 0, wanted = 1;
    loaded += QPixmap(inFolder(data, settings::kMousePicture)).isNull() ? 0 : 1;
    for (const settings::PieceSet& set : settings::pieceSets()) {
        wanted += 2;
        loaded += QPixmap(inFolder(data, set.sFile)).isNull() ? 0 : 1;
        loaded += QPixmap(inFolder(data, set.oFile)).isNull() ? 0 : 1;
    }
    say("pictures: " + std::to_string(loaded) + " of " + std::to_string(wanted));
    return loaded == wanted;
}

bool checkSoundsAndHelp(const QString& data, Services services)
{
    const SoundPool pool(data.toStdString(), services.random, services.clock, services.media);
    const auto sounds = pool.soundFiles().size() - 1; // entry 0 is always empty
    say("sounds: " + std::to_string(sounds));
    const auto help = ChmArchive::open(inFolder(data, "avix.chm").toStdString());
    say(std::string("help: ") + (help && help->contains("/index.html") ? "opens" : "missing"));
    return sounds > 0 && help && help->contains("/index.html");
}

bool setUpGame(MainWindow& window, QuietServices& quiet)
{
    window.game().setPlayerNames("Ann", "Bob");
    window.game().setTwoPlayers(true);
    if (!window.setupBeforeStart())
        return false;
    window.startGame();
    quiet.runSteps();
    return true;
}

BoardWidget& board(MainWindow& window) { return *window.findChild<BoardWidget*>(QStringLiteral("Board")); }

bool place(MainWindow& window, QuietServices& quiet)
{
    window.picChooseLetterClick(0);
    window.iconboxMouseDown(0, Qt::LeftButton);
    quiet.runSteps();
    const bool shown = board(window).squareShowsPicture(0);
    say(std::string("placed: S on square 0, ") + (shown ? "shown" : "not shown"));
    return shown;
}

// Fills the board square by square, S O S along every row, until the game has ended: the rows
// and diagonals score, so the winner's result goes into the high score list.
bool playToEnd(MainWindow& window, QuietServices& quiet)
{
    const int cols = board(window).cols(), squares = board(window).rows() * cols;
    for (int square = 0; square < squares && window.gameInProgress(); ++square) {
        window.picChooseLetterClick(square % cols % 3 == 1 ? 1 : 0);
        window.iconboxMouseDown(square, Qt::LeftButton);
        quiet.runSteps();
    }
    say(std::string("game: ") + (window.isHidden() ? "ended" : "still running"));
    return window.isHidden();
}

// The sets the check may save, with their options in the dialog: the first one the file does
// not name already, so that only a real write can make the file name it.
struct TriedSet {
    const char* option;
    settings::PieceSetId set;
};
constexpr TriedSet kTriedSets[] = {{"Option1(2)", settings::PieceSetId::Red}, {"Option1(0)", settings::PieceSetId::Map}};

settings::ConfigRecord piecesRecord(const std::string& path)
{
    return settings::RecordFile::open(path).read(settings::Record::PieceSet);
}

// Puts record 1 back as it was before the check, and says whether the file holds it again.
bool putBack(settings::SettingsStore& store, const settings::ConfigRecord& before)
{
    store.update([&before](settings::RecordFile& file) { file.write(settings::Record::PieceSet, before); });
    const bool back = piecesRecord(store.path()) == before;
    say(back ? "settings: put back" : "settings: not put back");
    return back;
}

// Saves a piece set the file does not hold through the dialog, confirms it by reading the file
// back, and puts the old one back.
bool saveSettings(MainWindow& window, const QString& data)
{
    SettingsDialog dialog(window.store(), data, &window);
    dialog.show();
    say("settings: open");
    std::string line;
    std::getline(std::cin, line);
    // Read once the line has come: another copy may have saved in the meantime.
    const settings::ConfigRecord before = piecesRecord(window.store().path());
    const TriedSet* tried = &kTriedSets[0];
    if (before.keyIs(settings::pieceSet(tried->set).key))
        tried = &kTriedSets[1];
    auto* option = dialog.findChild<QRadioButton*>(QString::fromLatin1(tried->option));
    auto* save = dialog.findChild<QPushButton*>(QStringLiteral("cmdSave"));
    if (!option || !save)
        return false;
    option->click();
    save->click();
    // Saved means that the file now names the chosen pieces, whatever the dialog showed.
    const bool saved = piecesRecord(window.store().path()).keyIs(settings::pieceSet(tried->set).key);
    say(saved ? "settings: saved" : "settings: not saved");
    return saved && putBack(window.store(), before);
}

} // namespace

int runCheck(const ProgramFolders& folders, const QString& action, const std::vector<std::string>& arguments)
{
    if (action == QLatin1String("network"))
        return runNetworkCheck();
    if (action == QLatin1String("host"))
        return runHostCheck();
    if (action == QLatin1String(kJoinAction) && arguments.size() == static_cast<std::size_t>(kJoinArguments))
        return runJoinCheck(arguments[0], arguments[1], arguments[2]);
    say("data: " + folders.data.toStdString());
    say("settings file: " + inFolder(folders.settings, ProgramFolder::kSettingsFile).toStdString());
    QuietServices quiet(folders.data, folders.settings);
    std::vector<std::string> failed; // the steps that did not work, named as their lines are
    const auto step = [&failed](const char* name, bool worked) {
        if (!worked)
            failed.emplace_back(name);
    };
    step("pictures", checkPictures(folders.data));
    step("sounds or help", checkSoundsAndHelp(folders.data, quiet.services()));

    MainWindow window(quiet.services());
    window.show();
    if (action == QLatin1String("place")) {
        step("place", setUpGame(window, quiet) && place(window, quiet));
    } else if (action == QLatin1String("game")) {
        step("game", setUpGame(window, quiet) && playToEnd(window, quiet));
    } else if (action == QLatin1String("settings")) {
        step("settings", saveSettings(window, folders.data));
    } else {
        say("unknown check: " + action.toStdString() + " (place, game, settings, network, host or join)");
        step("check", false);
    }
    for (std::string box : quiet.boxTexts()) {
        // A blank as a character, not " ": GCC 12 at -O3 wrongly warns of an overlapping copy there (-Wrestrict).
        for (std::size_t at; (at = box.find("\r\n")) != std::string::npos;)
            box.replace(at, 2, 1, ' ');
        say("box: " + box);
    }
    std::string which;
    for (const std::string& name : failed)
        which += (which.empty() ? "" : ", ") + name;
    say(failed.empty() ? "check: passed" : "check: FAILED: " + which);
    return failed.empty() ? 0 : 1;
}

} // namespace avix
