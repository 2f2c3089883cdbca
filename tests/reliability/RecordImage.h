// The bytes of an avix.cfg built record by record, exactly as they lie on disk, for tests to plant.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace avix::reliability {

inline constexpr std::size_t kRecord = 105;

class RecordImage {
public:
    RecordImage() = default;
    explicit RecordImage(std::string bytes) : bytes_(std::move(bytes)) {}

    // Record n (from 1) with raw bytes: padded with spaces, cut at the width, gaps zero-filled.
    RecordImage& set(int n, std::string_view key, std::string_view value)
    {
        std::string record(kRecord, ' ');
        record.replace(0, std::min<std::size_t>(key.size(), 80), key.substr(0, 80));
        record.replace(80, std::min<std::size_t>(value.size(), 25), value.substr(0, 25));
        const std::size_t at = static_cast<std::size_t>(n - 1) * kRecord;
        if (bytes_.size() < at + kRecord)
            bytes_.resize(at + kRecord, '\0');
        bytes_.replace(at, kRecord, record);
        return *this;
    }
    RecordImage& cut(std::size_t length)
    {
        bytes_.resize(length, '\0');
        return *this;
    }

    const std::string& bytes() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }

    // A file as a player's game leaves it: settings, a list of four entries, a wait time and names.
    static RecordImage played();

private:
    std::string bytes_;
};

inline RecordImage RecordImage::played()
{
    RecordImage image;
    image.set(1, "piece_red", "True")
        .set(2, "CustomGridLines", "8")
        .set(3, "Player1Text", "15")
        .set(4, "Player1BackGrnd", "9")
        .set(5, "Player2Text", "0")
        .set(6, "Player2BackGrnd", "14")
        .set(7, "Mouse", "False")
        .set(8, " Winner: Ann, Loser: Computer. Grid was - 8 X 11 - Difficulty: High", "9")
        .set(9, " Winner: Bob, Loser: Cleo. Grid was - 9 X 12", "7")
        .set(10, " Tie: Cleo and Computer Grid was - 10 X 14 - Difficulty: Low", "7")
        .set(11, " Winner: Computer, Loser: Dan. Grid was - 8 X 10 - Difficulty: Medium", "4");
    for (int r = 12; r <= 17; ++r)
        image.set(r, "", "");
    image.set(18, "Wait Window Timer value", "2")
        .set(19, "Saved Player Name", "Ann")
        .set(20, "Saved Player Name", "Bob")
        .set(21, "Saved Player Name", "Cleo")
        .set(22, "Saved Player Name", "Dan")
        .set(23, "Saved Player Name", "");
    return image;
}

// One place of the high score list as the bytes hold it: the key's bytes and the value's, trimmed.
struct ScoreEntry {
    std::string text, score;
    bool operator==(const ScoreEntry&) const = default;
};

inline std::string_view trimmedField(std::string_view field)
{
    while (!field.empty() && field.front() == ' ')
        field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ')
        field.remove_suffix(1);
    return field;
}

// Records 8 to 17 as their reader sees them: a record cut by the end of the file holds what is
// there, a place beyond the end or never written (zero bytes) reads blank.
inline std::vector<ScoreEntry> scoreList(const std::string& bytes)
{
    std::vector<ScoreEntry> list;
    for (int r = 8; r <= 17; ++r) {
        const std::size_t at = static_cast<std::size_t>(r - 1) * kRecord;
        std::string record = at < bytes.size() ? bytes.substr(at, kRecord) : std::string();
        record.resize(kRecord, ' ');
        if (record.find_first_not_of(std::string_view("\0 ", 2)) == std::string::npos) {
            list.push_back({});
            continue;
        }
        list.push_back({std::string(trimmedField(std::string_view(record).substr(0, 80))),
                        std::string(trimmedField(std::string_view(record).substr(80, 25)))});
    }
    return list;
}

} // namespace avix::reliability
