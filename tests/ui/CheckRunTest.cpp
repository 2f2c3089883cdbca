// The check run an installed copy gives of itself: it passes only when every step it reports worked.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include <sys/stat.h>

#include "platform/ProgramFolder.h"
#include "settings/ConfigSchema.h"
#include "settings/RecordFile.h"
#include "settings/Appearance.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"
#include "ui/CheckRun.h"

namespace avix {
namespace {

struct CheckOutcome {
    int status = -1;
    std::string said;
};

// The settings check, with a line waiting on its input as the package's test sends it.
CheckOutcome checkSettingsIn(const std::string& settingsFolder)
{
    std::istringstream line("\n");
    std::streambuf* input = std::cin.rdbuf(line.rdbuf());
    testing::internal::CaptureStdout();
    CheckOutcome outcome;
    outcome.status = runCheck(ProgramFolders{QStringLiteral(AVIX_PROGRAM_DIR), QString::fromStdString(settingsFolder)},
                              QStringLiteral("settings"));
    outcome.said = testing::internal::GetCapturedStdout();
    std::cin.rdbuf(input);
    return outcome;
}

// A file naming `key` (or no set, for an empty key) with the other records as the defaults have them.
void writePieces(const test::TempFolder& folder, std::string_view key)
{
    settings::RecordFile file = settings::RecordFile::open(folder.cfg());
    file.write(settings::Record::PieceSet, settings::ConfigRecord::make(key, settings::key::kTrue));
    ASSERT_TRUE(file.save()) << file.failure();
}

settings::ConfigRecord piecesIn(const test::TempFolder& folder)
{
    return settings::RecordFile::open(folder.cfg()).read(settings::Record::PieceSet);
}

// Whichever set the file names, the check saves another, sees it in the file and puts the
// first back: the file ends as it began.
TEST(CheckRun, TheSettingsCheckSavesASetTheFileLacksAndPutsTheOldOneBack)
{
    std::vector<std::string_view> keys{""};
    for (const settings::PieceSet& set : settings::pieceSets())
        keys.push_back(set.key);
    for (std::string_view key : keys) {
        SCOPED_TRACE(std::string(key));
        test::TempFolder folder;
        ASSERT_NO_FATAL_FAILURE(writePieces(folder, key));
        const settings::ConfigRecord before = piecesIn(folder);
        const CheckOutcome outcome = checkSettingsIn(folder.path());
        EXPECT_EQ(outcome.status, 0) << outcome.said;
        EXPECT_NE(outcome.said.find("\nsettings: saved\nsettings: put back\n"), std::string::npos) << outcome.said;
        EXPECT_NE(outcome.said.find("\ncheck: passed\n"), std::string::npos) << outcome.said;
        EXPECT_EQ(piecesIn(folder).key, before.key);
        EXPECT_EQ(piecesIn(folder).value, before.value);
    }
}

// Folder and file read-only, and nowhere else to write: the check must fail whichever set the
// file names, also the one it would otherwise save. Root writes there anyway, so as root the
// case runs again as an ordinary user.
TEST(CheckRun, TheSettingsCheckFailsOnAFileItCannotWriteWhateverSetItNames)
{
    AVIX_RUN_UNPRIVILEGED();
    for (const settings::PieceSet& set : settings::pieceSets()) {
        SCOPED_TRACE(std::string(set.key));
        test::TempFolder folder;
        ASSERT_NO_FATAL_FAILURE(writePieces(folder, set.key));
        ASSERT_EQ(::chmod(folder.cfg().c_str(), 0444), 0);
        ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
        const CheckOutcome outcome = checkSettingsIn(folder.path());
        EXPECT_NE(outcome.status, 0) << outcome.said;
        EXPECT_EQ(outcome.said.find("settings: saved"), std::string::npos) << outcome.said;
        EXPECT_NE(outcome.said.find("\nsettings: not saved\n"), std::string::npos) << outcome.said;
        EXPECT_NE(outcome.said.find("\ncheck: FAILED: "), std::string::npos) << outcome.said;
        EXPECT_TRUE(piecesIn(folder).keyIs(set.key)) << "the file is as it was";
    }
}

// A save that failed used to be reported as "settings: saved" and the check as passed.
TEST(CheckRun, ASettingsSaveThatFailedFailsTheCheckAndSaysSo)
{
    test::TempFolder folder;
    std::filesystem::create_directory(folder.cfg()); // no user, root included, can save over that
    const CheckOutcome outcome = checkSettingsIn(folder.path());
    EXPECT_NE(outcome.status, 0) << outcome.said;
    EXPECT_EQ(outcome.said.find("settings: saved"), std::string::npos) << outcome.said;
    EXPECT_NE(outcome.said.find("\nsettings: not saved\n"), std::string::npos) << outcome.said;
    EXPECT_NE(outcome.said.find("\ncheck: FAILED: settings\n"), std::string::npos) << outcome.said;
    EXPECT_NE(outcome.said.find("cannot be"), std::string::npos) << "the reason is shown as its box: " << outcome.said;
}

} // namespace
} // namespace avix
