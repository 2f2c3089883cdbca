// avix-engine: the computer players over standard input and output, one answer line per command.
#include <cstdio>
#include <iostream>

#include "protocol/EngineSession.h"
#include "protocol/LineReader.h"

int main()
{
    std::ios::sync_with_stdio(false);
    avix::protocol::EngineSession session;
    while (!session.quitting()) {
        const avix::protocol::ReadLine line = avix::protocol::readLine(std::cin, avix::protocol::kLongestLine);
        if (line.ended)
            break;
        if (const auto answer = session.answer(line.text)) {
            std::cout << *answer << '\n';
            std::cout.flush();
        }
    }
    return 0;
}
