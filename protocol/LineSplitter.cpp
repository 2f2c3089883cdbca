// Cutting a connection's bytes into lines, a bounded piece at a time.
#include "protocol/LineSplitter.h"

namespace avix::network {

LineSplitter::LineSplitter(std::size_t longest) : longest_(longest) {}

LineSplitter::Lines LineSplitter::feed(std::string_view bytes)
{
    Lines lines;
    for (std::size_t at = 0; at < bytes.size() && !tooLong_;) {
        const std::size_t feed = bytes.find('\n', at);
        const std::size_t end = feed == std::string_view::npos ? bytes.size() : feed;
        // One byte more than the limit is kept for a carriage return that may end the line.
        const std::size_t room = longest_ + 1 - partial_.size();
        const std::size_t take = std::min(end - at, room);
        partial_.append(bytes.substr(at, take));
        at += take;
        if (at < end) { // more bytes of this line than fit
            tooLong_ = true;
            break;
        }
        if (feed == std::string_view::npos)
            break;
        if (!partial_.empty() && partial_.back() == '\r')
            partial_.pop_back();
        if (partial_.size() > longest_) {
            tooLong_ = true;
            break;
        }
        lines.whole.push_back(std::move(partial_));
        partial_.clear();
        at = feed + 1;
    }
    // A line cut short at the limit plus one byte that is not a carriage return cannot end in time.
    if (!tooLong_ && partial_.size() == longest_ + 1 && partial_.back() != '\r')
        tooLong_ = true;
    if (tooLong_)
        partial_.clear();
    lines.tooLong = tooLong_;
    return lines;
}

} // namespace avix::network
