// Reading avix.cfg's records into memory and saving them over the file as it is, with POSIX calls.
#include "settings/RecordFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "settings/FileLock.h"

namespace avix::settings {

namespace {

constexpr std::size_t kRecordsBytes = std::size_t(kRecordCount) * kRecordSize;
// What follows the file's own name in the name of a save's temporary file; mkstemp fills the Xs.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::string_view kTemporaryPattern = "XXXXXX";

std::string reason(int error) { return std::strerror(error); }

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now and says whether the close went well (it reports late write errors).
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// Reads up to `limit` bytes from the current position; false with errno set on an error.
bool readUpTo(int fd, std::string& out, std::size_t limit)
{
    out.resize(limit);
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = ::read(fd, out.data() + got, limit - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return true;
}

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool writeAllAt(int fd, const char* data, std::size_t size, off_t offset)
{
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size, offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

ConfigRecord fitted(const ConfigRecord& record)
{
    ConfigRecord out = record;
    out.key.resize(kKeyWidth, ' ');
    out.value.resize(kValueWidth, ' ');
    return out;
}

// The file as it lies on disk at one moment.
struct Snapshot {
    bool exists = false;
    std::string records; // records 1 to 23, shorter when the file is
    std::string tail;    // what follows, at most the limit
    bool oversized = false;
    std::string failure; // why a file that is there could not be read
};

Snapshot readSnapshot(const std::string& path)
{
    Snapshot snap;
    // Non-blocking, so that a pipe named avix.cfg cannot hold the game up.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0 && errno == ENOENT)
        return snap;
    snap.exists = true;
    struct stat status {};
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0) {
        snap.failure = reason(errno);
    } else if (S_ISDIR(status.st_mode)) {
        snap.failure = reason(EISDIR);
    } else if (!S_ISREG(status.st_mode)) {
        snap.failure = "Not a regular file";
    } else if (!readUpTo(fd.get(), snap.records, kRecordsBytes + RecordFile::kTailLimit + 1)) {
        snap.failure = reason(errno);
        snap.records.clear();
    }
    if (snap.records.size() > kRecordsBytes) {
        snap.tail = snap.records.substr(kRecordsBytes, RecordFile::kTailLimit);
        snap.oversized = snap.records.size() > kRecordsBytes + RecordFile::kTailLimit;
        snap.records.resize(kRecordsBytes);
    }
    return snap;
}

// Where a save's bytes go: through a link to a regular file to that file; otherwise the name
// itself, so that a dangling link is replaced by a plain file and never followed.
std::string saveTarget(const std::string& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved) || ::stat(resolved, &status) != 0 || !S_ISREG(status.st_mode))
        return path;
    return resolved;
}

// Temporary files of saves that were cut short. Every save makes its temporary file while it
// holds the lock file, so one found while we hold it belongs to a save that died. Only plain
// files of ours with no other name are removed: a link or pipe someone planted stays as it is.
void removeStaleTemporaries(const std::string& target)
{
    const std::string prefix = nameOf(target) + std::string(kTemporaryMark);
    DIR* folder = ::opendir(folderOf(target).c_str());
    if (!folder)
        return;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + kTemporaryPattern.size() || name.substr(0, prefix.size()) != prefix)
            continue;
        struct stat status {};
        if (::fstatat(::dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode)
            && status.st_uid == ::geteuid() && status.st_nlink == 1)
            ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
    ::closedir(folder);
}

// Fills a new temporary file, flushes it, renames it over the target and flushes the folder.
// On failure the temporary file is gone and errno holds the reason.
bool replaceWhole(const std::string& target, const std::string& content, unsigned mode)
{
    std::string temporary = target + std::string(kTemporaryMark) + std::string(kTemporaryPattern);
    // Created exclusively under a name of its own: no other save, link or pipe shares it.
    Descriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return false;
    const bool written = ::fchmod(fd.get(), mode) == 0 && writeAll(fd.get(), content.data(), content.size())
                         && ::fsync(fd.get()) == 0 && fd.close() && ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!written) {
        const int error = errno;
        fd.close();
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    // The rename is done; a folder that cannot be flushed (some file systems) changes nothing.
    Descriptor folder(::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
    return true;
}

// For a folder that takes no new file: the bytes that differ, in one write, then flushed. The
// records lie in the file's first 2415 bytes, inside its first page, which the kernel copies in
// whole or not at all when the process is killed; see docs/avix-cfg.md on what a power cut can do.
bool writeInPlace(const std::string& target, const Snapshot& now, const std::string& merged)
{
    Descriptor fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0)
        return false;
    if (!S_ISREG(status.st_mode)) {
        errno = EINVAL;
        return false;
    }
    std::size_t first = 0;
    while (first < now.records.size() && now.records[first] == merged[first])
        ++first;
    std::size_t end = merged.size();
    while (end > first && end <= now.records.size() && now.records[end - 1] == merged[end - 1])
        --end;
    return writeAllAt(fd.get(), merged.data() + first, end - first, off_t(first))
           && (!now.oversized || ::ftruncate(fd.get(), off_t(kRecordsBytes + RecordFile::kTailLimit)) == 0)
           && ::fsync(fd.get()) == 0 && fd.close();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Opening and records

RecordFile RecordFile::open(const std::string& path)
{
    // A save in place is never read half done. Every copy locks the file it reads, by whatever
    // name it reaches it.
    const FileLock lock = FileLock::acquire(saveTarget(path), FileLock::Kind::Shared);
    RecordFile file;
    file.readFrom(path);
    return file;
}

bool RecordFile::readFrom(const std::string& path)
{
    path_ = path;
    Snapshot snap = readSnapshot(path);
    if (!snap.exists) {
        // Made only as a plain file of this name: never through a link, never over another file.
        Descriptor created(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (created.get() < 0 && errno == EEXIST)
            snap = readSnapshot(path); // another copy made it first; a dangling link reads as absent
        else if (created.get() < 0)
            failure_ = reason(errno);
        failedAtOpen_ = !failure_.empty();
    }
    if (!snap.failure.empty()) {
        failure_ = snap.failure;
        unreadable_ = true;
        failedAtOpen_ = true;
        return false;
    }
    bytes_ = std::move(snap.records);
    tail_ = std::move(snap.tail);
    oversized_ = snap.oversized;
    return failure_.empty();
}

RecordFile RecordFile::update(const std::string& path, const std::function<void(RecordFile&)>& step)
{
    const std::string target = saveTarget(path);
    FileLock lock = FileLock::acquire(target, FileLock::Kind::Exclusive);
    RecordFile file;
    file.readFrom(path);
    if (!lock.held() && !lock.timedOut()) {
        // No lock file to be had, and no file to lock until the read made it: it is locked now
        // and read again under that lock.
        lock = FileLock::acquire(target, FileLock::Kind::Exclusive);
        if (lock.held()) {
            file = RecordFile();
            file.readFrom(path);
        }
    }
    step(file);
    if (lock.timedOut()) {
        file.failure_ = reason(EWOULDBLOCK);
        file.failedAtOpen_ = false;
        return file;
    }
    if (file.written_.any() && !file.unreadable_)
        file.saveLocked(target, lock.onLockFile());
    return file;
}

ConfigRecord RecordFile::read(int n) const
{
    if (n < 1 || n > kRecordCount)
        return ConfigRecord::blank();
    const std::size_t offset = std::size_t(n - 1) * kRecordSize;
    if (offset >= bytes_.size())
        return ConfigRecord::blank();
    // A record cut by the end of the file: what is there, and blanks for what lies beyond.
    std::string raw = bytes_.substr(offset, kRecordSize);
    raw.resize(kRecordSize, ' ');
    return {raw.substr(0, kKeyWidth), raw.substr(kKeyWidth)};
}

void RecordFile::write(int n, const ConfigRecord& record)
{
    if (n < 1 || n > kRecordCount)
        return;
    const ConfigRecord whole = fitted(record);
    const std::size_t offset = std::size_t(n - 1) * kRecordSize;
    if (bytes_.size() < offset + kRecordSize)
        bytes_.resize(offset + kRecordSize, '\0');
    bytes_.replace(offset, kRecordSize, whole.key + whole.value);
    written_.set(std::size_t(n));
}

// The records this session wrote, put into the records of the file as it is now.
void RecordFile::overlayWritten(std::string& records) const
{
    for (int n = 1; n <= kRecordCount; ++n) {
        if (!written_.test(std::size_t(n)))
            continue;
        const std::size_t offset = std::size_t(n - 1) * kRecordSize;
        if (records.size() < offset + kRecordSize)
            records.resize(offset + kRecordSize, '\0');
        records.replace(offset, kRecordSize, bytes_, offset, kRecordSize);
    }
}

// ---------------------------------------------------------------------------------------------
// Saving

bool RecordFile::save()
{
    if (written_.none())
        return true;
    // The link, if the file is one, is followed once: the lock, the temporary file and the
    // rename all belong to the one file it led to at this moment.
    const std::string target = saveTarget(path_);
    const FileLock lock = FileLock::acquire(target, FileLock::Kind::Exclusive);
    if (lock.timedOut()) {
        failure_ = reason(EWOULDBLOCK);
        failedAtOpen_ = false;
        return false;
    }
    return saveLocked(target, lock.onLockFile());
}

bool RecordFile::saveLocked(const std::string& target, bool lockedOnLockFile)
{
    failedAtOpen_ = false;
    const Snapshot now = readSnapshot(target);
    if (!now.failure.empty()) {
        failure_ = now.failure; // a file that cannot be read is never saved over
        return false;
    }
    std::string merged = now.records;
    overlayWritten(merged);
    if (lockedOnLockFile)
        removeStaleTemporaries(target);
    if (!now.exists || merged != now.records || now.oversized) {
        struct stat old {};
        const bool exists = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
        if (exists) {
            // The rename would replace even a read-only file; a file the player locked stays as it is.
            Descriptor probe(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
            if (probe.get() < 0) {
                failure_ = reason(errno);
                return false;
            }
        }
        // A lock on the file itself holds only while that file stays: the other copies wait on
        // it, so it is written in place and never replaced.
        if (!lockedOnLockFile && exists) {
            if (!writeInPlace(target, now, merged)) {
                failure_ = reason(errno);
                return false;
            }
        } else if (!replaceWhole(target, merged + now.tail, exists ? (old.st_mode & 0777) : 0644)) {
            const int error = errno;
            const bool folderShut = error == EACCES || error == EPERM;
            if (!(folderShut && exists && writeInPlace(target, now, merged))) {
                failure_ = reason(error);
                return false;
            }
        }
    }
    bytes_ = std::move(merged);
    tail_ = now.tail;
    unreadable_ = false;
    written_.reset();
    failure_.clear();
    return true;
}

} // namespace avix::settings
