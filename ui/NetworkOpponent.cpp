// Between the game and its connection: placements both ways, the start and the end.
#include "ui/NetworkOpponent.h"

#include <utility>

namespace avix {

NetworkOpponent::NetworkOpponent(Game& game, network::SessionSetup setup, std::unique_ptr<network::NetworkLink> link,
                                 Scheduler& scheduler, Hooks hooks)
    : game_(game)
    , hooks_(std::move(hooks))
    , session_(std::move(setup), std::move(link), scheduler, *this)
{
}

NetworkOpponent::~NetworkOpponent()
{
    if (game_.overNetwork())
        game_.playAgainst(nullptr);
}

void NetworkOpponent::leave()
{
    if (!session_.over())
        session_.resign();
}

void NetworkOpponent::joined(const std::string& peerName)
{
    if (hooks_.joined)
        hooks_.joined(peerName);
}

void NetworkOpponent::started(const std::string& peerName, int rows, int cols)
{
    game_.playAgainst(this);
    if (hooks_.started)
        hooks_.started(peerName, rows, cols);
}

bool NetworkOpponent::playing() const { return game_.overNetwork() && game_.inProgress(); }

void NetworkOpponent::peerPlaced(Move move)
{
    // The session has checked it against its own copy of the game, so the game takes it; one it
    // would not take means the two have parted ways, and the game ends as a close ends it.
    if (!game_.remotePlacement(move) && !game_.finished())
        ended({network::EndKind::Faulted, "The other computer sent a move this game cannot take.", {}, {}, {}});
}

// The window may let this go from inside its hook: nothing here is touched after it but the game.
void NetworkOpponent::ended(const network::SessionEnd& end)
{
    Game& game = game_;
    const bool playing = this->playing();
    const auto told = hooks_.ended;
    if (told)
        told(end);
    if (playing && !game.finished())
        game.endGame();
}

} // namespace avix
