// The computer's choice asked for directly, as the tests and benchmarks compare searches: what a
// computer turn would choose for the position as it stands, without playing it.
#pragma once

#include <optional>

#include "core/Random.h"
#include "game/Game.h"
#include "game/GameView.h"
#include "players/Contestant.h"

namespace avix::test {

// Made here and now on this thread by `computer` with the game's own numbers, asking `view` for
// the sound of a match the search found, as a computer turn does. Nothing when the game is over or
// no square is empty; nothing else changes.
inline std::optional<Move> chooseComputerMove(Contestant& computer, const Game& game, Random& random, GameView& view)
{
    if (game.finished())
        return std::nullopt;
    const TurnChoice choice = computer.chooseMove(game.position(), game.state().level, random);
    if (choice.foundByTrial)
        view.requestSound(false);
    return choice.move.square >= 0 ? std::optional<Move>(choice.move) : std::nullopt;
}

} // namespace avix::test
