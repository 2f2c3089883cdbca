// The computer's choice of square and letter: greedy, no look-ahead, giving up by level.
#pragma once

#include "game/CandidateSet.h"
#include "game/GameTypes.h"

namespace avix {

class Game;
class GameView;
class Random;

class ComputerPlayer {
public:
    // Int(n x r) in single precision: a position among n candidates (kept below n).
    static int pickPosition(int n, float r);
    // The give-up test before every trial: Int(difficulty x r) is not 0.
    static bool givesUp(int difficulty, float r);
    // The letter of a placement that found no match: S when Int(2 x r) = 1, else O.
    static Letter randomLetter(float r);

    // Yields once, then tries untried empty squares in random order, S before O on each, and
    // takes the first trial that game.matchMade(index, true) reports as a match; after giving up,
    // or when nothing scores, a random letter goes on the square tried last. The letter is left
    // in the game's currentLetter. Returns -1 when the game finished during the yield or no
    // square is empty.
    int choose(Game& game, GameView& view, Random& random);

private:
    CandidateSet candidates_; // kept so that its storage is reused from move to move
};

} // namespace avix
