// Levels 1 to 3 on a position: the trials of the window's computer, without the window.
#include "game/LevelPlayer.h"

#include "game/CandidateSet.h"
#include "game/ComputerPlayer.h"
#include "game/Random.h"

namespace avix {

Move LevelPlayer::choose(const Position& position, int difficulty, Random& random)
{
    if (position.full())
        return {};
    CandidateSet candidates = position.emptySquares();
    int square = -1;
    for (;;) {
        square = candidates.at(ComputerPlayer::pickPosition(candidates.size(), random.next()));
        for (Letter letter : {Letter::S, Letter::O}) {
            if (ComputerPlayer::givesUp(difficulty, random.next()))
                return {square, ComputerPlayer::randomLetter(random.next())};
            if (position.scores(Move{square, letter}))
                return {square, letter};
        }
        candidates.remove(square);
        if (candidates.size() == 0)
            return {square, ComputerPlayer::randomLetter(random.next())};
    }
}

} // namespace avix
