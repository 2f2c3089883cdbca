// The Expert's moves on the planners' grid: which moves of a turn are worth a look, how a quiet
// position is judged where a search stops, and how a game is played out to its end.
#pragma once

#include <cstddef>
#include <vector>

#include "players/PlanGrid.h"
#include "players/SearchDice.h"
#include "players/SearchStop.h"

namespace avix {

struct GridMove {
    PlanGrid::Cell cell = 0;
    Letter letter = Letter::None;
    bool operator==(const GridMove&) const = default;
};

class TurnMoves {
public:
    // One match in the searches' units.
    static constexpr int kMatch = 4;
    // With this few empty squares left, every move is looked at.
    static constexpr int kEveryMove = 7;

    explicit TurnMoves(PlanGrid& grid) : grid_(grid) {}

    // The moves worth searching, best guess first; none when a search at `depth` 0 should judge
    // instead. Safe moves are cut to `safeLimit`, a random sample of them when `shuffle` is given.
    // Returns true when the list holds every legal move, so that its best is the position's best.
    bool generate(int depth, std::vector<GridMove>& out, std::size_t safeLimit, SearchDice* shuffle = nullptr);
    // Every legal move: matches first, then safe moves, then by the gaps they leave.
    void addEveryMove(std::vector<GridMove>& out);

    // Where a search stops in a quiet position, in quarter matches for the player on turn: the
    // parity of the safe squares says who opens a chain first; with none left, the player on
    // turn opens the smallest one.
    int judge();

    // The rest of the game on both sides: every match taken, a safe move that keeps the parity
    // where one comes to hand, else the smallest chain of a few sacrifices. The grid is left as
    // it was, unless `stop` came first: then it returns false, the playout counts for nothing,
    // and its letters stay on the grid, which the search will not use again (taking back a
    // long playout on a very large board costs as much time as playing it).
    bool playout(SearchDice& dice, SearchStop& stop, int& finalScore0, int& finalScore1);

    // The smallest chain that a sacrifice opens, among those with the fewest gaps.
    int smallestChain(int measured);

private:
    struct Weighed {
        GridMove move;
        int weight;
    };
    std::vector<Weighed>& measureSacrifices(int measured);
    void addSacrifices(std::vector<GridMove>& out, int count);
    PlanGrid::Cell cellToTakeFirst() const;
    void playSafeForParity(SearchDice& dice);

    PlanGrid& grid_;
    std::vector<Weighed> weighed_;
    std::vector<PlanGrid::Cell> sampled_;
};

} // namespace avix
