// The program folder's avix.cfg, and the single message a run gives when the file lets it down.
#include "settings/SettingsStore.h"

#include <utility>

namespace avix::settings {

SettingsStore::SettingsStore(std::string folder, Reporter report)
    : folder_(std::move(folder)), report_(std::move(report))
{
}

std::string SettingsStore::path() const
{
    if (folder_.empty())
        return "avix.cfg";
    return folder_.back() == '/' ? folder_ + "avix.cfg" : folder_ + "/avix.cfg";
}

RecordFile SettingsStore::open()
{
    RecordFile file = RecordFile::open(path());
    if (!file.failure().empty())
        reportOnce("opened", file.failure());
    return file;
}

bool SettingsStore::save(RecordFile& file)
{
    if (file.save())
        return true;
    reportOnce("saved", file.failure());
    return false;
}

// One message per run: a player told once that nothing is kept need not hear it at every move.
void SettingsStore::reportOnce(const std::string& action, const std::string& reason)
{
    if (reported_)
        return;
    reported_ = true;
    if (report_)
        report_("The settings file " + path() + " cannot be " + action + ": " + reason
                + ".\r\n\r\nSettings and high scores will not be kept this time.");
}

} // namespace avix::settings
