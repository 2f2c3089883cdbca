// The media service on Qt Multimedia: plays plain PCM WAV files through one sound effect.
#pragma once

#include <QElapsedTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sound/MediaService.h"

class QObject;
class QSoundEffect;

namespace avix {

// The one line the game prints, on the first sound it plays, when there is no sound output.
inline constexpr const char* kNoSoundLine = "avix: no sound device found, so the game plays without sound";

class QtMediaService : public MediaService {
public:
    // How much longer than its length a waited sound may take to report its end: the sound
    // output's buffering, measured at 1.0 to 1.6 s on a PulseAudio null sink (2 s latency).
    static constexpr int kWaitSlackMs = 2000;
    // No waited sound holds the game for longer than this, whatever length its file claims.
    static constexpr int kLongestWaitMs = 30000;
    // How long a sound still loading may take before it is given up, and with it all sound.
    static constexpr int kLoadPatienceMs = 2000;

    explicit QtMediaService(int longestWaitMs = kLongestWaitMs);
    ~QtMediaService() override;

    // Only "Waveaudio" files that read as plain 8- or 16-bit PCM are opened; anything else
    // leaves the alias unknown, so that every later call on it does nothing.
    void open(const std::string& file, const std::string& deviceType, const std::string& alias) override;
    void play(const std::string& alias, bool wait) override;
    void whenEnded(const std::string& alias, std::function<void()> ended) override;
    void pause(const std::string& alias) override;
    void stop(const std::string& alias) override;
    // Moves the position reported; the next play still starts at the beginning of the sound.
    void seek(const std::string& alias, const std::string& position) override;
    void close(const std::string& alias) override;
    // "length" and "position" in milliseconds; "mode": "playing", "stopped", "paused", "not ready".
    std::string status(const std::string& alias, const std::string& item) override;

private:
    enum class Mode { Stopped, Playing, Paused };

    bool isOpen(const std::string& alias) const { return !alias.empty() && alias == alias_; }
    bool sampleCanBeLetGo();
    std::int64_t positionMs() const;
    bool stillPlaying() const;
    void halt(Mode mode);

    int longestWaitMs_;
    std::unique_ptr<QSoundEffect> effect_; // made on the first open, so start-up does not pay for it
    std::string alias_;                    // empty: nothing open
    std::int64_t lengthMs_ = 0;
    std::int64_t positionMs_ = 0; // where the sound stood when it last stopped
    Mode mode_ = Mode::Stopped;
    QElapsedTimer sincePlay_;
    bool patienceStarted_ = false;       // a sample still loading has been given its moment
    std::unique_ptr<QObject> endWaiter_; // the wait for the end of the sound playing, if any
};

} // namespace avix
