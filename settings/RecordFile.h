// A session on avix.cfg: records read and written by number, saved whole in one step.
#pragma once

#include <string>

#include "settings/ConfigRecord.h"

namespace avix::settings {

class RecordFile {
public:
    // Reads the bytes of records 1 to 23 at once. An absent file is created empty; opening never
    // truncates. Bytes beyond record 23 are not read: save() copies them over from the old file.
    static RecordFile open(const std::string& path);

    const std::string& path() const { return path_; }
    // Empty when the file could be read (or created); otherwise the reason, for the player.
    const std::string& failure() const { return failure_; }

    // Record n (from 1). Beyond the end of the file: blank. A gap never written: zero bytes.
    ConfigRecord read(int n) const;
    // Writing beyond the end extends the content; records skipped over hold zero bytes.
    void write(int n, const ConfigRecord& record);

    // Replaces the file with this session's content in one step (a temporary file in the same
    // folder, flushed, then renamed over the old one), so the disk holds the whole old file or
    // the whole new one; bytes beyond record 23 are copied over as they were. Does nothing when no
    // write changed the content, and never replaces a file it could not read. False, with
    // failure(), when it could not be saved; the old file is then left as it was.
    bool save();

    // The content of records 1 to 23 as this session holds it (shorter when the file is).
    const std::string& bytes() const { return bytes_; }
    // Whether the file holds bytes beyond record 23, kept on every save.
    bool hasTail() const { return hasTail_; }

private:
    bool writeReplacement(const std::string& temporary, int fd, unsigned mode);

    std::string path_;
    std::string bytes_;
    std::string failure_;
    bool dirty_ = false;
    bool hasTail_ = false;
    bool unreadable_ = false; // never saved over: its unread bytes would be lost
};

} // namespace avix::settings
