// Reads a WAV file's header and tells whether the file is plain 8- or 16-bit PCM we can play.
#pragma once

#include <cstdint>
#include <string>

namespace avix {

class WavInfo {
public:
    // Files above this size are refused: the player loads a sound whole into memory.
    static constexpr std::uint64_t kMaxFileBytes = 64ull * 1024 * 1024;
    // The sample rates sound cards play, in Hz.
    static constexpr int kMinSampleRate = 8000;
    static constexpr int kMaxSampleRate = 192000;

    // Never throws: a missing, unreadable or damaged file gives a WavInfo that is not playable.
    static WavInfo read(const std::string& path);

    bool playable = false;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    // The sound bytes, all of them present in the file: a file that holds fewer than its
    // header claims is not playable.
    std::uint64_t dataBytes = 0;
    std::int64_t durationMs = 0;
    // Why the file is not playable; empty when it is.
    std::string problem;
};

} // namespace avix
