// Reading avix.cfg's records into memory and replacing the file whole with plain POSIX calls.
#include "settings/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace avix::settings {

namespace {

constexpr std::size_t kRecordsBytes = std::size_t(kRecordCount) * kRecordSize;

std::string reason(int error) { return std::strerror(error); }

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { if (fd_ >= 0) ::close(fd_); }
    int get() const { return fd_; }
    // Closes now and says whether the close went well (it reports late write errors).
    bool close() { const int fd = fd_; fd_ = -1; return fd < 0 || ::close(fd) == 0; }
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

// Copies everything from `offset` to the end of the file at `from` onto `to`.
bool copyTail(const std::string& from, off_t offset, int to)
{
    Descriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (source.get() < 0 || ::lseek(source.get(), offset, SEEK_SET) < 0)
        return false;
    std::string chunk;
    do {
        if (!readUpTo(source.get(), chunk, 1 << 16) || !writeAll(to, chunk.data(), chunk.size()))
            return false;
    } while (!chunk.empty());
    return true;
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

ConfigRecord fitted(const ConfigRecord& record)
{
    ConfigRecord out = record;
    out.key.resize(kKeyWidth, ' ');
    out.value.resize(kValueWidth, ' ');
    return out;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Opening and records

RecordFile RecordFile::open(const std::string& path)
{
    RecordFile file;
    file.path_ = path;
    // Non-blocking, so that a pipe named avix.cfg cannot hold the game up.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0 && errno == ENOENT) {
        Descriptor created(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666));
        if (created.get() < 0)
            file.failure_ = reason(errno);
        return file;
    }
    struct stat status {};
    if (fd.get() < 0 || ::fstat(fd.get(), &status) != 0) {
        file.failure_ = reason(errno);
    } else if (S_ISDIR(status.st_mode)) {
        file.failure_ = reason(EISDIR);
    } else if (!S_ISREG(status.st_mode)) {
        file.failure_ = "Not a regular file";
    } else if (!readUpTo(fd.get(), file.bytes_, kRecordsBytes + 1)) {
        file.failure_ = reason(errno);
        file.bytes_.clear();
    }
    if (!file.failure_.empty()) {
        file.unreadable_ = true;
        return file;
    }
    if (file.bytes_.size() > kRecordsBytes) {
        file.hasTail_ = true;
        file.bytes_.resize(kRecordsBytes);
    }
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
    const std::string raw = whole.key + whole.value;
    const std::size_t offset = std::size_t(n - 1) * kRecordSize;
    if (bytes_.size() < offset + kRecordSize) {
        bytes_.resize(offset + kRecordSize, '\0');
        dirty_ = true;
    } else if (bytes_.compare(offset, kRecordSize, raw) == 0) {
        return;
    }
    bytes_.replace(offset, kRecordSize, raw);
    dirty_ = true;
}

// ---------------------------------------------------------------------------------------------
// Saving

bool RecordFile::save()
{
    if (!dirty_)
        return true;
    if (unreadable_)
        return false;

    struct stat old {};
    const bool exists = ::stat(path_.c_str(), &old) == 0;
    if (exists && S_ISREG(old.st_mode)) {
        // The rename would replace even a read-only file; a file the player locked stays as it is.
        Descriptor probe(::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK));
        if (probe.get() < 0) {
            failure_ = reason(errno);
            return false;
        }
    }
    // One fixed name beside the file: a save cut short by a crash leaves at most this one
    // behind, and the next save reuses it. A link planted under that name is not followed.
    const std::string temporary = path_ + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        failure_ = reason(errno);
        return false;
    }
    if (!writeReplacement(temporary, fd, exists ? (old.st_mode & 0777) : 0644)) {
        failure_ = reason(errno);
        return false;
    }
    dirty_ = false;
    failure_.clear();
    return true;
}

// Fills the temporary file, flushes it, renames it over the old one and flushes the folder.
// On failure the temporary file is gone and errno holds the reason.
bool RecordFile::writeReplacement(const std::string& temporary, int rawFd, unsigned mode)
{
    Descriptor fd(rawFd);
    const bool written = ::fchmod(fd.get(), mode) == 0
                         && writeAll(fd.get(), bytes_.data(), bytes_.size())
                         && (!hasTail_ || copyTail(path_, off_t(kRecordsBytes), fd.get()))
                         && ::fsync(fd.get()) == 0 && fd.close()
                         && ::rename(temporary.c_str(), path_.c_str()) == 0;
    if (!written) {
        const int error = errno;
        fd.close();
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    // The rename is done; a folder that cannot be flushed (some file systems) changes nothing.
    Descriptor folder(::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
    return true;
}

} // namespace avix::settings
