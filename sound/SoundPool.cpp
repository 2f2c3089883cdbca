// The pool of sound files in the program's folder: every request plays one of them at random.
#include "sound/SoundPool.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/Random.h"
#include "sound/Mmedia.h"

namespace avix {

namespace {

bool endsWithWav(const std::string& name)
{
    if (name.size() < 4)
        return false;
    const std::string ending = name.substr(name.size() - 4);
    return ending[0] == '.' && (ending[1] | 0x20) == 'w' && (ending[2] | 0x20) == 'a' && (ending[3] | 0x20) == 'v';
}

// The folder's *.wav files, the ending matched without regard to case (a sound copied from a
// desktop that ignores case may end in ".WAV"); sorted by name so that every run lists them alike.
std::vector<std::string> listSoundFiles(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code kindError;
        if (!it->is_regular_file(kindError))
            continue; // a directory named x.wav is no sound
        std::string name = it->path().filename().string();
        if (endsWithWav(name))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

SoundPool::SoundPool(std::string folder, Random& random, Clock& clock, MediaService& media)
    : folder_(std::move(folder))
    , random_(random)
    , clock_(clock)
    , media_(media)
{
    soundFiles_.emplace_back(); // entry 0 stays empty
    for (auto& name : listSoundFiles(folder_))
        soundFiles_.push_back(std::move(name));
}

SoundPool::~SoundPool() = default;

void SoundPool::play(bool wait)
{
    if (!mmedia_)
        mmedia_ = std::make_unique<Mmedia>(media_, clock_);
    mmedia_->Wait(wait);
    const int count = static_cast<int>(soundFiles_.size()) - 1;
    if (count < 1) {
        mmedia_->mmClose();
        return;
    }
    // Int(n × r) + 1, kept inside 1..n even if float rounding lands on n itself.
    const float scaled = static_cast<float>(count) * random_.next();
    const int index = std::clamp(static_cast<int>(scaled) + 1, 1, count);
    mmedia_->mmClose();
    mmedia_->mmOpen(folder_ + "/" + soundFiles_[index]);
    mmedia_->mmPlay();
}

void SoundPool::whenEnded(std::function<void()> ended)
{
    if (!mmedia_) {
        ended();
        return;
    }
    mmedia_->whenEnded(std::move(ended));
}

} // namespace avix
