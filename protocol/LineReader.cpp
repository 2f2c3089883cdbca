// One line at a time from the engine's input, bounded.
#include "protocol/LineReader.h"

namespace avix::protocol {

ReadLine readLine(std::istream& in, std::size_t longest)
{
    ReadLine line;
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    for (;;) {
        const int ch = buffer->sbumpc();
        if (ch == std::char_traits<char>::eof()) {
            line.ended = !any;
            in.setstate(std::ios::eofbit);
            return line;
        }
        any = true;
        if (ch == '\n')
            return line;
        if (line.text.size() <= longest)
            line.text.push_back(static_cast<char>(ch));
    }
}

} // namespace avix::protocol
