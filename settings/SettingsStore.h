// Where avix.cfg lives, and the one report a run gives when it cannot be read or kept.
#pragma once

#include <functional>
#include <string>

#include "settings/RecordFile.h"

namespace avix::settings {

class SettingsStore {
public:
    using Reporter = std::function<void(const std::string& message)>;

    // `folder` is the program's folder; `report` shows a message to the player.
    SettingsStore(std::string folder, Reporter report);

    const std::string& folder() const { return folder_; }
    std::string path() const; // the folder, a separator, "avix.cfg"

    // A session on the file. The first failure of the run is reported once, naming the file and
    // the reason and saying that settings and scores will not be kept; the game plays on.
    // A damaged file (more bytes beyond record 23 than are kept) is reported once as well.
    RecordFile open();
    bool save(RecordFile& file);
    // A step that reads and writes the file, run and saved under the lock (RecordFile::update).
    bool update(const std::function<void(RecordFile&)>& step);

private:
    void reportOnce(const std::string& action, const std::string& reason);
    void reportDamage(const RecordFile& file);

    std::string folder_;
    Reporter report_;
    bool reported_ = false;
    bool damageReported_ = false;
};

} // namespace avix::settings
