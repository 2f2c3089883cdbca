// The other player's side in a game over the network: the game tells it every placement made at
// this window and when the game here ends; its own placements come back to the game as they
// arrive, later, as the computer's do from its search.
#pragma once

#include "rules/GameTypes.h"

namespace avix {

class RemoteSide {
public:
    virtual ~RemoteSide() = default;
    // The side the other computer plays.
    virtual Player player() const = 0;
    // A placement made at this window, legal and about to be played: it goes to the other side.
    virtual void placedHere(Move move) = 0;
    // The game here has ended (a full board, a close, the other side gone): nothing more is sent
    // but the goodbye, when the other side is still there.
    virtual void gameEnded() = 0;
};

} // namespace avix
