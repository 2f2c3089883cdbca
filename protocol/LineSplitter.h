// Whole lines cut from the bytes a network connection brings, in whatever pieces they come, with
// no line longer than the network game takes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace avix::network {

// The longest line the network game takes, in bytes, without its line feed (and without a
// carriage return just before it).
inline constexpr std::size_t kLongestNetworkLine = 1024;

class LineSplitter {
public:
    struct Lines {
        std::vector<std::string> whole; // complete lines, in order, without CR LF or LF
        bool tooLong = false;           // a line longer than the limit came after them
    };

    explicit LineSplitter(std::size_t longest = kLongestNetworkLine);

    // Takes the next bytes and gives the lines they complete. Once a line has been too long,
    // nothing more is read: this and every later call give no line and say tooLong.
    Lines feed(std::string_view bytes);
    bool tooLong() const { return tooLong_; }
    // The bytes of a line not yet ended.
    std::size_t pending() const { return partial_.size(); }

private:
    std::size_t longest_;
    std::string partial_;
    bool tooLong_ = false;
};

} // namespace avix::network
