// The player's own ini file beside the game (window.ini), read and kept so that nothing about it
// can hold the game up.
#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

namespace avix {

class IniFile {
public:
    // How long a save waits for another copy's lock on the file before it gives up.
    static constexpr int kLockWaitMs = 250;
    // A file larger than this is none of the game's: it is neither read nor saved over.
    static constexpr qint64 kLargest = 64 * 1024;

    // Reads the values of `path` when it is a regular file (or a link to one) of at most kLargest
    // bytes; anything else (absent, a folder, a pipe, unreadable) reads as no values. Never waits:
    // a pipe of that name is looked at, not read.
    explicit IniFile(QString path);

    bool contains(const QString& key) const;
    QVariant value(const QString& key) const;
    // Seen by value() at once; on disk from the next save().
    void setValue(const QString& key, const QVariant& value);

    // Puts the values set since the last save on top of the file as it is now and replaces the
    // file in one step, all under the file's lock, so that other copies' values are kept. Makes
    // the file's folder when needed. Waits at most kLockWaitMs for the lock; where the lock, the
    // folder or the file cannot be had (a folder or a pipe of the lock's name, a lock another
    // copy keeps, a file that is no regular one or cannot be read or replaced) nothing is
    // written and false is returned: those values are not kept this time.
    bool save();

private:
    QString path_;
    QMap<QString, QVariant> values_;  // as last read or saved, with what was set since
    QMap<QString, QVariant> changed_; // set since the last save
};

} // namespace avix
