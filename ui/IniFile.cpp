// Reads and saves the player's ini file with bounded waits: QSettings' own save waits for its lock
// without end and opens a pipe of the file's name for good, so it only ever sees a private copy.
#include "ui/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

namespace avix {

namespace {

struct FileBytes {
    bool usable = false; // absent, or a regular file that was read whole
    QByteArray bytes;
};

// The bytes of a regular file, opened without waiting (a pipe opens at once and is then turned
// away); an absent file is usable and empty.
FileBytes readRegular(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {errno == ENOENT, {}};
    FileBytes file;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= IniFile::kLargest) {
        // One byte more than the limit is asked for, to see a file that grew while it was read.
        QByteArray bytes(IniFile::kLargest + 1, '\0');
        qint64 size = 0;
        ssize_t n = 0;
        while (size < bytes.size()) {
            n = ::read(fd, bytes.data() + size, std::size_t(bytes.size() - size));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            size += n;
        }
        file.usable = n == 0 && size <= IniFile::kLargest;
        bytes.truncate(size);
        file.bytes = std::move(bytes);
    }
    ::close(fd);
    return file;
}

// A lock of that name is only tried when it is absent or a regular file: Qt reads an existing
// lock to see whether it is stale, and reading a pipe would wait for good.
bool lockMayBeTried(const QString& lockName)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(lockName).constData(), &status) != 0)
        return errno == ENOENT;
    return S_ISREG(status.st_mode);
}

// QSettings' ini text, read or amended in a copy of the game's own, where no other program waits.
class PrivateCopy {
public:
    explicit PrivateCopy(const QByteArray& bytes)
    {
        QFile copy(name());
        ok_ = folder_.isValid() && copy.open(QIODevice::WriteOnly) && copy.write(bytes) == bytes.size();
    }
    bool ok() const { return ok_; }

    QMap<QString, QVariant> values() const
    {
        QMap<QString, QVariant> values;
        if (!ok_)
            return values;
        const QSettings settings(name(), QSettings::IniFormat);
        for (const QString& key : settings.allKeys())
            values.insert(key, settings.value(key));
        return values;
    }

    // The copy's text with `changes` put on top of it; false when QSettings could not write it.
    bool amend(const QMap<QString, QVariant>& changes, QByteArray& text) const
    {
        if (!ok_)
            return false;
        {
            QSettings settings(name(), QSettings::IniFormat);
            for (auto change = changes.begin(); change != changes.end(); ++change)
                settings.setValue(change.key(), change.value());
            settings.sync();
            if (settings.status() != QSettings::NoError)
                return false;
        }
        QFile copy(name());
        if (!copy.open(QIODevice::ReadOnly))
            return false;
        text = copy.readAll();
        return true;
    }

private:
    QString name() const { return folder_.filePath(QStringLiteral("copy.ini")); }

    QTemporaryDir folder_;
    bool ok_ = false;
};

// The file a save replaces: a link's target (an absent file is made where the name says), or
// nothing for a link that leads nowhere.
QString saveTarget(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() ? info.canonicalFilePath() : path;
}

} // namespace

IniFile::IniFile(QString path) : path_(std::move(path))
{
    const FileBytes file = readRegular(path_);
    if (file.usable && !file.bytes.isEmpty())
        values_ = PrivateCopy(file.bytes).values();
}

bool IniFile::contains(const QString& key) const { return values_.contains(key); }

QVariant IniFile::value(const QString& key) const { return values_.value(key); }

void IniFile::setValue(const QString& key, const QVariant& value)
{
    values_.insert(key, value);
    changed_.insert(key, value);
}

bool IniFile::save()
{
    if (changed_.isEmpty())
        return true;
    const QMap<QString, QVariant> changes = std::exchange(changed_, {}); // tried once, kept or not
    const QString target = saveTarget(path_);
    if (target.isEmpty() || !QDir().mkpath(QFileInfo(target).absolutePath()))
        return false;
    const QString lockName = target + QStringLiteral(".lock");
    if (!lockMayBeTried(lockName))
        return false;
    QLockFile lock(lockName);
    if (!lock.tryLock(kLockWaitMs))
        return false;
    const FileBytes now = readRegular(target);
    QByteArray text;
    if (!now.usable || !PrivateCopy(now.bytes).amend(changes, text))
        return false;
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return false;
    values_ = PrivateCopy(text).values(); // with what other copies saved meanwhile
    return true;
}

} // namespace avix
