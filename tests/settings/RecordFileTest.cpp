// avix.cfg on disk: record positions, gaps, growth, whole-file saves and files that cannot be used.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "settings/RecordFile.h"
#include "support/TempFolder.h"
#include "support/Unprivileged.h"

using namespace avix::settings;
using avix::test::TempFolder;

namespace {

std::string spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
std::string zeros(std::size_t n) { return std::string(n, '\0'); }
std::string raw(const std::string& key, const std::string& value)
{
    const ConfigRecord r = ConfigRecord::make(key, value);
    return r.key + r.value;
}

class RecordFileTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string path() const { return folder.file(); }
};

// ---------------------------------------------------------------------------------------------
// Reading

TEST_F(RecordFileTest, FreshInstallCreatesAnEmptyFileAndEveryRecordReadsBlank)
{
    const RecordFile file = RecordFile::open(path());
    EXPECT_EQ(file.failure(), "");
    ASSERT_TRUE(std::filesystem::is_regular_file(path()));
    EXPECT_EQ(std::filesystem::file_size(path()), 0u);
    for (int n = 1; n <= kRecordCount; ++n) {
        EXPECT_EQ(file.read(n), ConfigRecord::blank()) << n;
        EXPECT_EQ(file.read(n).wholeNumber(), 0);
    }
}

TEST_F(RecordFileTest, ReadsRecordsAtTheirOffsets)
{
    folder.write(raw("piece_red", "True") + raw("ActiveTitle", "True") + raw("Player1Text", "12"));
    const RecordFile file = RecordFile::open(path());
    EXPECT_TRUE(file.read(1).keyIs("piece_red"));
    EXPECT_EQ(file.read(1).key, "piece_red" + spaces(71));
    EXPECT_TRUE(file.read(2).keyIs("ActiveTitle"));
    EXPECT_EQ(file.read(3).wholeNumber(), 12);
    EXPECT_EQ(file.read(4), ConfigRecord::blank());
    EXPECT_EQ(file.read(0), ConfigRecord::blank());
    EXPECT_EQ(file.read(24), ConfigRecord::blank());
}

TEST_F(RecordFileTest, ARecordCutByTheEndOfTheFileReadsWhatIsThere)
{
    folder.write(raw("Mouse", "True") + "piece_map" + zeros(3));
    const ConfigRecord cut = RecordFile::open(path()).read(2);
    EXPECT_EQ(cut.key, "piece_map" + zeros(3) + spaces(68));
    EXPECT_EQ(cut.value, spaces(25));
}

TEST_F(RecordFileTest, Record18ParsesItsLeadingNumber)
{
    struct Case {
        std::string value;
        int seconds;
    };
    const Case cases[] = {{std::string("2").append(spaces(24)), 2}, {"abcdefghijklmnopqrstuvwxy", 0}, {zeros(25), 0}};
    for (const Case& c : cases) {
        folder.write(zeros(17 * 105) + "Wait Window Timer value" + spaces(57) + c.value);
        EXPECT_EQ(RecordFile::open(path()).read(18).wholeNumber(), c.seconds) << c.value;
    }
}

// ---------------------------------------------------------------------------------------------
// Writing and saving

TEST_F(RecordFileTest, WritingRecord18AfterRecord7FillsTheGapWithZeroBytes)
{
    const std::string first7 = raw("piece_map", "True") + std::string(6 * 105, 'x');
    folder.write(first7);
    RecordFile file = RecordFile::open(path());
    file.write(18, ConfigRecord::make("Wait Window Timer value", "2"));
    ASSERT_TRUE(file.save());

    const std::string bytes = folder.read();
    ASSERT_EQ(bytes.size(), 1890u);
    EXPECT_EQ(bytes.substr(0, 735), first7);
    EXPECT_EQ(bytes.substr(735, 1050), zeros(1050));
    EXPECT_EQ(bytes.substr(1785), "Wait Window Timer value" + spaces(57) + "2" + spaces(24));
    const RecordFile again = RecordFile::open(path());
    for (int n = 8; n <= 17; ++n) {
        EXPECT_EQ(again.read(n).wholeNumber(), 0) << n;
        EXPECT_EQ(again.read(n).key, zeros(80)) << n;
    }
}

TEST_F(RecordFileTest, WritesReachTheDiskOnlyWhenSaved)
{
    folder.write(raw("Mouse", "False"));
    RecordFile file = RecordFile::open(path());
    file.write(7, ConfigRecord::make("Mouse", "True"));
    EXPECT_EQ(file.read(7).valueText(), "True");
    EXPECT_EQ(folder.read(), raw("Mouse", "False"));
    ASSERT_TRUE(file.save());
    EXPECT_EQ(folder.read().substr(6 * 105), raw("Mouse", "True"));
}

TEST_F(RecordFileTest, NothingIsWrittenWhenNothingChanged)
{
    folder.write(raw("Mouse", "True"));
    struct stat before {};
    ASSERT_EQ(::stat(path().c_str(), &before), 0);
    RecordFile file = RecordFile::open(path());
    file.write(1, ConfigRecord::make("Mouse", "True"));
    ASSERT_TRUE(file.save());
    struct stat after {};
    ASSERT_EQ(::stat(path().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino); // not replaced
    EXPECT_EQ(folder.names(), std::vector<std::string>{"avix.cfg"});
}

TEST_F(RecordFileTest, SaveKeepsBytesBeyondRecord23AndTheFilesMode)
{
    const std::string tail = std::string("extra\0\xFF bytes of another program", 32) + std::string(5000, 'z');
    folder.write(std::string(23 * 105, 'a') + tail);
    ::chmod(path().c_str(), 0640);
    RecordFile file = RecordFile::open(path());
    EXPECT_TRUE(file.hasTail());
    file.write(23, ConfigRecord::make("Saved Player Name", "Ann"));
    ASSERT_TRUE(file.save());

    const std::string bytes = folder.read();
    EXPECT_EQ(bytes, std::string(22 * 105, 'a') + raw("Saved Player Name", "Ann") + tail);
    EXPECT_EQ(std::filesystem::status(path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0640));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"avix.cfg"});
}

// A sparse file of `size` bytes: 23 records of 'a' and "END" as its last three bytes.
void plantSparse(const std::string& path, off_t size)
{
    avix::test::writeBytes(path, std::string(23 * 105, 'a'));
    std::filesystem::resize_file(path, std::uintmax_t(size)); // sparse: cheap to make
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    std::fseek(f, long(size - 3), SEEK_SET);
    std::fputs("END", f);
    std::fclose(f);
}

std::string bytesAt(const std::string& path, off_t at, std::size_t n)
{
    std::string out(n, '\0');
    std::FILE* f = std::fopen(path.c_str(), "rb");
    std::fseek(f, long(at), SEEK_SET);
    out.resize(std::fread(out.data(), 1, n, f));
    std::fclose(f);
    return out;
}

TEST_F(RecordFileTest, BytesBeyondRecord23AreKeptWholeUpToTheirLimit)
{
    const off_t size = off_t(23 * 105 + RecordFile::kTailLimit);
    plantSparse(path(), size);
    RecordFile file = RecordFile::open(path());
    EXPECT_EQ(file.bytes().size(), 2415u);
    EXPECT_FALSE(file.oversized());
    file.write(1, ConfigRecord::make("piece_pur", "True"));
    ASSERT_TRUE(file.save());

    EXPECT_EQ(std::filesystem::file_size(path()), std::uintmax_t(size));
    EXPECT_EQ(bytesAt(path(), 0, 105), raw("piece_pur", "True"));
    EXPECT_EQ(bytesAt(path(), size - 3, 3), "END");
}

// Every save used to copy the whole file: gigabytes of a sparse file became real disk.
TEST_F(RecordFileTest, AFileFarBeyondItsLimitIsReadAndCutToTheLimitWhenSaved)
{
    constexpr off_t kSize = off_t(2) << 30;
    plantSparse(path(), kSize);
    RecordFile file = RecordFile::open(path());
    EXPECT_TRUE(file.failure().empty()) << file.failure();
    EXPECT_TRUE(file.oversized());
    EXPECT_EQ(file.read(23).key, std::string(80, 'a'));
    file.write(1, ConfigRecord::make("piece_pur", "True"));
    ASSERT_TRUE(file.save());

    EXPECT_EQ(std::filesystem::file_size(path()), 23 * 105 + RecordFile::kTailLimit);
    EXPECT_EQ(bytesAt(path(), 0, 105), raw("piece_pur", "True"));
    EXPECT_EQ(bytesAt(path(), 105, 22 * 105), std::string(22 * 105, 'a'));
    EXPECT_FALSE(RecordFile::open(path()).oversized());
}

TEST_F(RecordFileTest, AFailedSaveLeavesTheOldFileAndNoTemporaryFile)
{
    // A file-size limit makes the write fail for root as well as for a player.
    const std::string old = std::string(23 * 105, 'a') + std::string(4000, 't');
    folder.write(old);
    RecordFile file = RecordFile::open(path());
    file.write(1, ConfigRecord::make("piece_red", "True"));

    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 3000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const bool saved_ok = file.save();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(file.failure(), "File too large");
    EXPECT_EQ(folder.read(), old);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"avix.cfg"});
    EXPECT_TRUE(file.save()) << "the session keeps its content and can be saved later";
    EXPECT_EQ(folder.read().substr(0, 105), raw("piece_red", "True"));
}

TEST_F(RecordFileTest, RecordsOutsideOneTo23AreNeverWritten)
{
    RecordFile file = RecordFile::open(path());
    file.write(0, ConfigRecord::make("x", "1"));
    file.write(24, ConfigRecord::make("x", "1"));
    EXPECT_TRUE(file.bytes().empty());
    ConfigRecord shortFields{"Mouse", "True"}; // not yet padded: written at full width
    file.write(1, shortFields);
    EXPECT_EQ(file.bytes(), raw("Mouse", "True"));
}

// ---------------------------------------------------------------------------------------------
// Files and folders that cannot be used

TEST_F(RecordFileTest, ADirectoryNamedAvixCfgFailsAndTheSessionStillWorksInMemory)
{
    std::filesystem::create_directory(path());
    RecordFile file = RecordFile::open(path());
    EXPECT_EQ(file.failure(), "Is a directory");
    file.write(7, ConfigRecord::make("Mouse", "True"));
    EXPECT_EQ(file.read(7).valueText(), "True");
    EXPECT_FALSE(file.save());
    EXPECT_TRUE(std::filesystem::is_directory(path()));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"avix.cfg"});
}

TEST_F(RecordFileTest, APipeNamedAvixCfgIsRefusedWithoutWaiting)
{
    ASSERT_EQ(::mkfifo(path().c_str(), 0644), 0);
    RecordFile file = RecordFile::open(path());
    EXPECT_EQ(file.failure(), "Not a regular file");
    file.write(1, ConfigRecord::make("piece_red", "True"));
    EXPECT_FALSE(file.save());
    EXPECT_FALSE(std::filesystem::is_regular_file(path()));
}

struct PermissionCase {
    const char* name;
    bool fileThere;
    unsigned fileMode, folderMode;
    const char* openFailure; // "" when the file opens
};

void PrintTo(const PermissionCase& c, std::ostream* os) { *os << c.name; }

class RecordFilePermissions : public RecordFileTest, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(RecordFilePermissions, RefuseToSaveAndLeaveTheFileAsItWas)
{
    AVIX_RUN_UNPRIVILEGED();
    const PermissionCase& c = GetParam();
    const std::string old = raw("piece_map", "True");
    if (c.fileThere) {
        folder.write(old);
        ::chmod(path().c_str(), c.fileMode);
    }
    ::chmod(folder.path().c_str(), c.folderMode);

    RecordFile file = RecordFile::open(path());
    EXPECT_EQ(file.failure(), c.openFailure);
    if (c.fileThere && std::string(c.openFailure).empty()) {
        EXPECT_TRUE(file.read(1).keyIs("piece_map"));
    }
    file.write(1, ConfigRecord::make("piece_red", "True"));
    EXPECT_FALSE(file.save());
    EXPECT_EQ(file.failure(), "Permission denied");

    ::chmod(folder.path().c_str(), 0700);
    ::chmod(path().c_str(), 0600);
    if (c.fileThere) {
        EXPECT_EQ(folder.read(), old);
    }
    EXPECT_EQ(folder.names().size(), c.fileThere ? 1u : 0u);
}

// The folder takes no temporary file, but the file may be written: the records go in place.
TEST_F(RecordFileTest, AReadOnlyFolderWithAWritableFileIsSavedInPlace)
{
    AVIX_RUN_UNPRIVILEGED();
    const std::string tail(300, 't');
    folder.write(raw("piece_map", "True") + std::string(22 * 105, 'a') + tail);
    struct stat before {};
    ASSERT_EQ(::stat(path().c_str(), &before), 0);
    ::chmod(folder.path().c_str(), 0500);

    RecordFile file = RecordFile::open(path());
    file.write(1, ConfigRecord::make("piece_red", "True"));
    file.write(7, ConfigRecord::make("Mouse", "True"));
    const bool saved = file.save();
    ::chmod(folder.path().c_str(), 0700);
    ASSERT_TRUE(saved) << file.failure();

    std::string expected = raw("piece_red", "True") + std::string(22 * 105, 'a') + tail;
    expected.replace(6 * 105, 105, raw("Mouse", "True"));
    EXPECT_EQ(folder.read(), expected);
    struct stat after {};
    ASSERT_EQ(::stat(path().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"avix.cfg"});
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordFilePermissions,
                         ::testing::Values(PermissionCase{"UnreadableFile", true, 0200, 0700, "Permission denied"},
                                           PermissionCase{"ReadOnlyFile", true, 0444, 0700, ""},
                                           PermissionCase{"ReadOnlyFolderAndFile", true, 0444, 0500, ""},
                                           PermissionCase{"ReadOnlyFolderWithoutFile", false, 0, 0500,
                                                          "Permission denied"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
