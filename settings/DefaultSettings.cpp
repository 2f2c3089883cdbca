// The records of the avix.cfg the build installs.
#include "settings/DefaultSettings.h"

#include "settings/Appearance.h"

namespace avix::settings {

std::array<ConfigRecord, kRecordCount> defaultRecords()
{
    std::array<ConfigRecord, kRecordCount> records;
    records.fill(ConfigRecord::blank());
    const auto put = [&records](Record record, std::string_view keyText, std::string_view value) {
        records[std::size_t(number(record) - 1)] = ConfigRecord::make(keyText, value);
    };
    put(Record::PieceSet, pieceSet(PieceSetId::Green).key, key::kTrue);
    put(Record::GridLines, key::kCustomGridLines, "8");
    put(Record::Player1Text, key::kPlayer1Text, "15");
    put(Record::Player1Back, key::kPlayer1Back, "1");
    put(Record::Player2Text, key::kPlayer2Text, "0");
    put(Record::Player2Back, key::kPlayer2Back, "12");
    put(Record::Mouse, key::kMouse, key::kFalse);
    put(Record::WaitTime, key::kWaitTime, "0.5");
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
