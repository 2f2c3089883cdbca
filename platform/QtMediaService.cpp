// The media service on Qt Multimedia: plays plain PCM WAV files through one sound effect.
#include "platform/QtMediaService.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdio>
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

// With no sound output the game plays on in silence, and says so once a run; Qt's own complaints
// about it are left to the logging rules.
void tellNoSoundDevice()
{
    static bool told = false;
    if (told || !QMediaDevices::audioOutputs().isEmpty())
        return;
    told = true;
    std::fputs(kNoSoundLine, stderr);
    std::fputc('\n', stderr);
}

} // namespace

QtMediaService::QtMediaService(int longestWaitMs) : longestWaitMs_(longestWaitMs) {}

QtMediaService::~QtMediaService()
{
    endWaiter_.reset();
    // Letting go of a sample still loading would wait for it, perhaps for ever: it is kept.
    if (effect_ && effect_->status() == QSoundEffect::Loading)
        abandonedEffects().push_back(effect_.release());
}

// Qt's sample cache waits for every sample still loading before it lets go of any, and one
// whose file lost bytes after it was checked never finishes. So while a sample is still loading
// no other is opened (that request gives no sound); a sample that has not finished loading
// after a moment is abandoned with its effect, and the game goes on without sound, instead of
// freezing at the next sound or at its end.
bool QtMediaService::sampleCanBeLetGo()
{
    if (!effect_ || effect_->status() != QSoundEffect::Loading)
        return true;
    if (!patienceStarted_) {
        patienceStarted_ = true;
        QSoundEffect* effect = effect_.get();
        QTimer::singleShot(kLoadPatienceMs, effect, [this, effect] {
            patienceStarted_ = false;
            if (effect_.get() != effect || effect->status() != QSoundEffect::Loading)
                return;
            abandonedEffects().push_back(effect_.release());
            alias_.clear();
        });
    }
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
    (void)wait; // a wait is asked for with whenEnded(), so nothing here blocks
    if (!isOpen(alias))
        return;
    tellNoSoundDevice();
    // A sound effect always starts at its beginning.
    effect_->stop();
    effect_->play();
    mode_ = Mode::Playing;
    positionMs_ = 0;
    sincePlay_.start();
}

// With no output device the effect never reports an end, so the wait is the sound's length
// from its header; with one, the end as reported, within a bound. Either way the wait never
// passes the longest wait. Nothing blocks: `ended` is called from the event loop.
void QtMediaService::whenEnded(const std::string& alias, std::function<void()> ended)
{
    if (!isOpen(alias) || mode_ != Mode::Playing) {
        ended();
        return;
    }
    const bool haveDevice = !QMediaDevices::audioOutputs().isEmpty();
    QSoundEffect* effect = effect_.get();
    if (haveDevice && !effect->isPlaying()) {
        ended(); // refused at once: there is nothing to wait for
        return;
    }
    endWaiter_ = std::make_unique<QObject>();
    QObject* waiter = endWaiter_.get();
    auto finish = [this, waiter, ended] {
        if (endWaiter_.get() != waiter)
            return;
        endWaiter_.release()->deleteLater();
        if (mode_ == Mode::Playing && !stillPlaying())
            halt(Mode::Stopped);
        ended();
    };
    const qint64 bound = std::min<qint64>(haveDevice ? lengthMs_ + kWaitSlackMs : lengthMs_, longestWaitMs_);
    QTimer::singleShot(static_cast<int>(std::max<qint64>(0, bound - sincePlay_.elapsed())), waiter, finish);
    if (haveDevice) {
        QObject::connect(effect, &QSoundEffect::playingChanged, waiter, [effect, finish] {
            if (!effect->isPlaying())
                finish();
        });
        QObject::connect(effect, &QSoundEffect::statusChanged, waiter, [effect, finish] {
            if (effect->status() == QSoundEffect::Error)
                finish();
        });
    }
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
    return mode_ == Mode::Playing && sincePlay_.elapsed() < lengthMs_ && effect_->status() != QSoundEffect::Error;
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
