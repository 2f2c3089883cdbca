// The hint's search, its own numbers, and what is shown and told of it.
#include "game/GameHint.h"

#include <cstdint>
#include <memory>
#include <utility>

#include "core/Random.h"
#include "game/ComputerSearch.h"
#include "game/ErrorCode.h"
#include "game/GameTexts.h"
#include "game/GameView.h"

namespace avix {

namespace {

// The hint's own numbers, started afresh from the position each time: asking never changes what
// the computer draws, and the same position gives the same hint.
class HintRandom final : public Random {
public:
    explicit HintRandom(std::uint32_t seed) : state_(seed * 2654435761u | 1u) {}
    float next() override
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
    }
    std::unique_ptr<Random> clone() const override { return std::make_unique<HintRandom>(*this); }

private:
    std::uint32_t state_;
};

} // namespace

GameHint::GameHint(GameView& view, Scheduler& scheduler)
    : view_(view)
    , shown_(scheduler)
    , search_(scheduler)
{
}

void GameHint::ask(const Position& position, std::shared_ptr<Contestant> computer, std::shared_ptr<std::mutex> inUse,
                   Wanted wanted)
{
    drop();
    wanted_ = std::move(wanted);
    const HintRandom random(static_cast<std::uint32_t>(position.emptyCount()));
    // The hint is the Expert's choice, asked of the game's own computer side.
    search_.start(std::make_shared<ComputerSearch>(position, Level::Expert, random, std::move(computer), std::move(inUse)),
                  [this](const std::shared_ptr<ComputerSearch>& search) {
                      search_.take();
                      if (shown_.held()) // shown when the last window over the game closes
                          shown_.start(0, [this, search] { show(*search); });
                      else
                          show(*search);
                  });
}

void GameHint::drop()
{
    search_.drop();
    shown_.drop();
}

void GameHint::show(const ComputerSearch& search)
{
    if (search.failure) {
        view_.messageBox(unexpectedErrorText(kClickCycleError, *search.failure), "", MessageStyle::Plain);
        return;
    }
    const Move move = search.choice.move;
    if (move.square < 0 || !wanted_ || !wanted_(move))
        return;
    const Position& p = search.position;
    view_.showHint(move.square, move.letter, p.toMove());
    view_.tell(texts::hintText(p.rowOf(move.square), p.colOf(move.square), move.letter));
}

} // namespace avix
