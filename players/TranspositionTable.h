// A fixed-size table of searched positions by key: a bound on the value, the depth it held for,
// and the best move found, in the board's canonical orientation.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/GameTypes.h"

namespace avix {

class TranspositionTable {
public:
    enum class Bound : std::uint8_t { None, Lower, Upper, Exact };

    struct Entry {
        std::uint64_t key = 0;
        std::int32_t cell = -1; // the best move's cell, or -1
        std::int16_t value = 0;
        std::int8_t depth = 0;
        Bound bound = Bound::None;
        std::uint8_t letter = 0;
        bool complete = false; // the search under it saw every line to the end
    };

    // A table of 2^bits entries, taken from memory when the first entry is stored.
    explicit TranspositionTable(int bits) : mask_((std::size_t{1} << bits) - 1) {}

    const Entry* find(std::uint64_t key) const
    {
        if (entries_.empty())
            return nullptr;
        const Entry& e = entries_[key & mask_];
        return e.bound != Bound::None && e.key == key ? &e : nullptr;
    }
    // Keeps the deeper of the old and the new entry for the same key, else the new one.
    void store(const Entry& entry)
    {
        if (entries_.empty())
            entries_.resize(mask_ + 1);
        Entry& e = entries_[entry.key & mask_];
        if (e.key == entry.key && e.bound != Bound::None && e.depth > entry.depth && !entry.complete)
            return;
        e = entry;
    }

private:
    std::size_t mask_;
    std::vector<Entry> entries_;
};

} // namespace avix
