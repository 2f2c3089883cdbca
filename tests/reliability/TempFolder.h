// A program folder of a test's own, made fresh under the temporary folder and removed afterwards.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace avix::reliability {

class TempFolder {
public:
    TempFolder()
    {
        const std::string base = std::filesystem::temp_directory_path().string();
        std::string pattern = base + "/avix-reliability-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data()))
            throw std::runtime_error("cannot make a temporary folder under " + base);
        path_ = name.data();
    }
    ~TempFolder()
    {
        // A test may leave parts read-only; give them back their write bit so they can go.
        std::error_code ec;
        ::chmod(path_.c_str(), 0755);
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            ::chmod(it->path().c_str(), it->is_directory() ? 0755 : 0644);
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::string cfg() const { return file("avix.cfg"); }

    // Every name in the folder but avix.cfg: what a save may have left behind.
    std::vector<std::string> strays() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            if (entry.path().filename() != "avix.cfg")
                names.push_back(entry.path().filename().string());
        return names;
    }

private:
    std::string path_;
};

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// The file's bytes; an empty string also for a file that cannot be read.
inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace avix::reliability
