// WAV files made to order for the sound tests.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "support/TempFolder.h"

namespace avix::soundtest {

// Writes `bytes` to `name` in `folder` and gives the file's path.
inline std::string writeFile(const test::TempFolder& folder, const std::string& name, const std::string& bytes)
{
    std::ofstream(folder.file(name), std::ios::binary) << bytes;
    return folder.file(name);
}

struct WavShape {
    int formatTag = 1;
    int channels = 1;
    int sampleRate = 8000;
    int bits = 16;
    std::uint32_t samples = 4000; // frames actually written
    // The data size the header claims; 0 means the true size.
    std::uint32_t claimedDataBytes = 0;
};

inline void putLe(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A canonical RIFF/WAVE file of silence in the given shape.
inline std::string wavBytes(const WavShape& shape)
{
    const std::uint32_t blockAlign = std::uint32_t(shape.channels) * shape.bits / 8;
    const std::uint32_t dataBytes = shape.samples * blockAlign;
    const std::uint32_t claimed = shape.claimedDataBytes ? shape.claimedDataBytes : dataBytes;
    std::string out = "RIFF";
    putLe(out, 36 + claimed, 4);
    out += "WAVEfmt ";
    putLe(out, 16, 4);
    putLe(out, shape.formatTag, 2);
    putLe(out, shape.channels, 2);
    putLe(out, shape.sampleRate, 4);
    putLe(out, shape.sampleRate * blockAlign, 4);
    putLe(out, blockAlign, 2);
    putLe(out, shape.bits, 2);
    out += "data";
    putLe(out, claimed, 4);
    out.append(dataBytes, shape.bits == 8 ? '\x80' : '\0');
    return out;
}

} // namespace avix::soundtest
