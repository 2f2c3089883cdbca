// The media service on Qt Multimedia: plays plain PCM WAV files through one sound effect.
#include "platform/QtMediaService.h"

#include <QAudioDevice>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <vector>

#include "sound/WavInfo.h"

namespace avix {

namespace {

// Effects whose sample never finished loading. Destroying one would wait for that sample for
// ever, so they are kept, untouched, for the rest of the run. The sample cache is the whole
// program's: once one sample is stuck, letting go of any other would wait for it too, so from
// then on no sound is played at all.
std::vector<QSoundEffect*>& abandonedEffects()
{
    static auto* kept = new std::vector<QSoundEffect*>;
    return *kept;
}

bool soundAbandoned() { return !abandonedEffects().empty(); }

} // namespace

QtMediaService::QtMediaService(int longestWaitMs) : longestWaitMs_(longestWaitMs) {}

QtMediaService::~QtMediaService()
{
    sampleCanBeLetGo();
}

// Qt's sample cache waits for every sample still loading before it lets go of any, and one
// whose file lost bytes after it was checked never finishes. So a sample still loading gets a
// moment to finish; if it does not, its effect is abandoned and the game goes on without
// sound, instead of freezing at the next sound or at its end.
bool QtMediaService::sampleCanBeLetGo()
{
    if (!effect_ || effect_->status() != QSoundEffect::Loading)
        return true;
    QEventLoop loop;
    QSoundEffect* effect = effect_.get();
    QObject::connect(effect, &QSoundEffect::statusChanged, &loop, [effect, &loop] {
        if (effect->status() != QSoundEffect::Loading)
            loop.quit();
    });
    QTimer::singleShot(kLoadPatienceMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (effect->status() != QSoundEffect::Loading)
        return true;
    abandonedEffects().push_back(effect_.release());
    alias_.clear();
    return false;
}

// ---------------------------------------------------------------------------------------------
// Opening and closing

void QtMediaService::open(const std::string& file, const std::string& deviceType, const std::string& alias)
{
    if (!alias_.empty())
        close(alias_);
    if (deviceType != "Waveaudio" || alias.empty())
        return;
    // The player decodes plain PCM only and would stall or fail quietly on anything else; a
    // file whose sound data is not there whole it never finishes loading, and the next change
    // of source then waits for it for ever. Damaged, cut, empty, huge or unreadable files and
    // directories therefore never reach it: they give no sound, and no message.
    const WavInfo info = WavInfo::read(file);
    if (!info.playable || soundAbandoned() || !sampleCanBeLetGo())
        return;
    if (!effect_)
        effect_ = std::make_unique<QSoundEffect>();
    // Local file names may hold spaces or any letters; fromLocalFile keeps them as they are.
    effect_->setSource(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(file))));
    alias_ = alias;
    lengthMs_ = info.durationMs;
    positionMs_ = 0;
    mode_ = Mode::Stopped;
}

void QtMediaService::close(const std::string& alias)
{
    if (!isOpen(alias))
        return;
    // The sample stays with the effect until the next open replaces it: only then, once it has
    // finished loading, can Qt let go of it without waiting.
    effect_->stop();
    alias_.clear();
    lengthMs_ = 0;
    positionMs_ = 0;
    mode_ = Mode::Stopped;
}

// ---------------------------------------------------------------------------------------------
// Playing

void QtMediaService::play(const std::string& alias, bool wait)
{
    if (!isOpen(alias))
        return;
    // A sound effect always starts at its beginning.
    effect_->stop();
    effect_->play();
    mode_ = Mode::Playing;
    positionMs_ = 0;
    sincePlay_.start();
    if (wait)
        waitForEnd();
}

// Waits in a local loop rather than sleeping, so that the audio keeps being fed; the windows
// take no input meanwhile. With no output device the effect never reports an end, so the wait
// is the sound's length from its header; with one, the end as reported, within a bound.
// Either way the wait never passes the longest wait.
void QtMediaService::waitForEnd()
{
    QEventLoop loop;
    const bool haveDevice = !QMediaDevices::audioOutputs().isEmpty();
    const qint64 bound = std::min<qint64>(haveDevice ? lengthMs_ + kWaitSlackMs : lengthMs_, longestWaitMs_);
    QTimer::singleShot(static_cast<int>(std::max<qint64>(0, bound - sincePlay_.elapsed())), &loop,
                       &QEventLoop::quit);
    if (haveDevice) {
        QSoundEffect* effect = effect_.get();
        QObject::connect(effect, &QSoundEffect::playingChanged, &loop, [effect, &loop] {
            if (!effect->isPlaying())
                loop.quit();
        });
        QObject::connect(effect, &QSoundEffect::statusChanged, &loop, [effect, &loop] {
            if (effect->status() == QSoundEffect::Error)
                loop.quit();
        });
        if (!effect->isPlaying())
            return; // refused at once: there is nothing to wait for
    }
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (mode_ == Mode::Playing && !stillPlaying())
        halt(Mode::Stopped);
}

void QtMediaService::pause(const std::string& alias)
{
    if (isOpen(alias) && mode_ == Mode::Playing)
        halt(Mode::Paused);
}

void QtMediaService::stop(const std::string& alias)
{
    if (isOpen(alias))
        halt(Mode::Stopped);
}

void QtMediaService::seek(const std::string& alias, const std::string& position)
{
    if (!isOpen(alias))
        return;
    bool ok = false;
    const double wanted = QString::fromStdString(position).toDouble(&ok);
    halt(Mode::Stopped);
    if (ok && !std::isnan(wanted))
        positionMs_ = static_cast<std::int64_t>(std::clamp(wanted, 0.0, static_cast<double>(lengthMs_)));
}

void QtMediaService::halt(Mode mode)
{
    positionMs_ = positionMs();
    effect_->stop();
    mode_ = mode;
}

// ---------------------------------------------------------------------------------------------
// Status

bool QtMediaService::stillPlaying() const
{
    return mode_ == Mode::Playing && sincePlay_.elapsed() < lengthMs_
           && effect_->status() != QSoundEffect::Error;
}

std::int64_t QtMediaService::positionMs() const
{
    if (mode_ != Mode::Playing)
        return positionMs_;
    return std::min<std::int64_t>(sincePlay_.elapsed(), lengthMs_);
}

std::string QtMediaService::status(const std::string& alias, const std::string& item)
{
    if (!isOpen(alias))
        return {};
    if (item == "length")
        return std::to_string(lengthMs_);
    if (item == "position")
        return std::to_string(positionMs());
    if (item == "mode") {
        if (effect_->status() == QSoundEffect::Loading || effect_->status() == QSoundEffect::Null)
            return "not ready";
        if (mode_ == Mode::Paused)
            return "paused";
        return stillPlaying() ? "playing" : "stopped";
    }
    return {};
}

} // namespace avix
