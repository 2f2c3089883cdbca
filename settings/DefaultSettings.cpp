// The records of the avix.cfg the build installs.
#include "settings/DefaultSettings.h"

namespace avix::settings {

std::array<ConfigRecord, kRecordCount> defaultRecords()
{
    std::array<ConfigRecord, kRecordCount> records;
    records.fill(ConfigRecord::blank());
    records[0] = ConfigRecord::make("piece_green", "True");
    records[1] = ConfigRecord::make("CustomGridLines", "8");
    records[2] = ConfigRecord::make("Player1Text", "15");
    records[3] = ConfigRecord::make("Player1BackGrnd", "1");
    records[4] = ConfigRecord::make("Player2Text", "0");
    records[5] = ConfigRecord::make("Player2BackGrnd", "12");
    records[6] = ConfigRecord::make("Mouse", "False");
    records[17] = ConfigRecord::make("Wait Window Timer value", "0.5");
    return records;
}

std::string defaultFileBytes()
{
    std::string bytes;
    for (const ConfigRecord& record : defaultRecords())
        bytes += record.key + record.value;
    return bytes;
}

} // namespace avix::settings
