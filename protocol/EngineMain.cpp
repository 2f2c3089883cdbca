// avix-engine: the computer players over standard input and output, one answer line per command.
#include <iostream>
#include <variant>

#include "protocol/EngineInput.h"
#include "protocol/EngineSession.h"

int main()
{
    using namespace avix::protocol;
    std::ios::sync_with_stdio(false);
    // The input is read on its own thread while answers are written: reading flushes nothing.
    std::cin.tie(nullptr);
    EngineSession session;
    EngineInput input(std::cin);
    input.start();
    session.setCancel(&input.cancel());
    while (!session.quitting()) {
        const EngineInput::Next next = input.next();
        if (next.ended)
            break;
        const bool search = std::holds_alternative<Go>(next.command);
        if (search)
            input.searchBegins(std::get<Go>(next.command).movetimeMs > 0);
        const auto answer = session.answer(next.command);
        if (search)
            input.searchEnds();
        if (answer) {
            std::cout << *answer << '\n';
            std::cout.flush();
        }
    }
    return 0;
}
