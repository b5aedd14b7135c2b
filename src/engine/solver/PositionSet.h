#pragma once

// An open-addressing set of 64-bit position hashes. Two different positions with the same hash are
// taken as one; at 64 bits that is rare enough for a search that checks its answer by replay.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace SolitaireEngine::Solving {

class PositionSet {
public:
    // True when the hash was not in the set before.
    bool Insert(uint64_t hash);
    bool Contains(uint64_t hash) const;
    void Clear();
    size_t Size() const { return count; }
    size_t Bytes() const { return slots.capacity() * sizeof(uint64_t); }
    // Bytes of the larger table that this many more inserts could make, or 0 when they fit. The old
    // table lives on while it is copied, so both count at that moment.
    size_t GrowthBytes(size_t inserts) const;

private:
    void Grow();

    std::vector<uint64_t> slots;
    size_t count = 0;
};

} // namespace SolitaireEngine::Solving
